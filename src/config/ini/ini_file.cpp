#include "config/ini/ini_file.h"

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"

namespace zav {
namespace {

constexpr char kLineEnd[] = "\r\n";

// Equal keys of a multimap keep the order of their insertion.
template <class Index>
auto FindFirst(Index& index, std::string_view name) {
  const auto found = index.lower_bound(name);
  return found != index.end() && SameText(found->first, name) ? found : index.end();
}

// Erases every match, lest a duplicate take the place of what was deleted. Returns whether there was any.
template <class Index, class List>
bool EraseAll(Index& index, List& list, std::string_view name) {
  const size_t count = list.size();
  for (auto [entry, end] = index.equal_range(name); entry != end;) {
    const auto item = entry->second;
    entry = index.erase(entry);
    list.erase(item);
  }
  return list.size() != count;
}

}  // namespace

IniFile::IniFile(std::string_view bytes) : encoding_(DetectTextEncoding(bytes)) {
  const std::string decoded = DecodeText(bytes);
  Section* section = nullptr;
  for (std::string_view text = decoded; !text.empty();) {
    const std::string_view line = Trim(TakeLine(text));
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = &AddSection(Trim(line.substr(1, line.size() - 2)));
    } else if (section) {
      const size_t equals = line.find('=');
      section->Add(equals == std::string_view::npos
                       ? Line{"", std::string(line), false}
                       : Line{std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1)))});
    }
  }
}

IniFile IniFile::Load(std::string file_name) {
  IniFile file =
      IsNotDirectory(file_name) ? IniFile(TBinaryDataByMemStream::CreateFromFile(file_name)->Text()) : IniFile();
  file.file_name_ = std::move(file_name);
  return file;
}

bool IniFile::SectionExists(std::string_view section) const {
  const Section* found = FindSection(section);
  return found && !found->lines.empty();
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = FindSection(section)) {
    for (const Line& line : found->lines) names.push_back(line.key);
  }
  return names;
}

const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
  const Line* line = FindLine(section, key);
  return line ? &line->value : nullptr;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  for (const std::string_view text : {section, key, value}) {
    if (text.find_first_of(kLineEnd) != std::string_view::npos) throw Exception("A setting cannot hold a line break");
  }
  if (Line* line = FindLine(section, key)) {
    if (line->value == value) return;
    line->value = value;
  } else {
    Section* found = FindSection(section);
    (found ? *found : AddSection(section)).Add({std::string(key), std::string(value)});
  }
  changed_ = true;
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Section* found = FindSection(section)) changed_ |= EraseAll(found->by_key, found->lines, key);
}

void IniFile::DeleteSection(std::string_view section) { changed_ |= EraseAll(by_name_, sections_, section); }

std::string IniFile::ToBytes() const {
  std::string text;
  for (const Section& section : sections_) {
    text += "[" + section.name + "]" + kLineEnd;
    for (const Line& line : section.lines) text += (line.is_pair ? line.key + "=" : "") + line.value + kLineEnd;
    text += kLineEnd;
  }
  return EncodeText(text, encoding_);
}

void IniFile::Save() const {
  if (file_name_.empty() || (!changed_ && IsNotDirectory(file_name_))) return;
  WriteFileAtomically(file_name_, AsBytes(ToBytes()));
}

void IniFile::Section::Add(Line line) {
  const auto added = lines.insert(lines.end(), std::move(line));
  if (added->is_pair) by_key.emplace(added->key, added);
}

IniFile::Section& IniFile::AddSection(std::string_view name) {
  const auto added = sections_.emplace(sections_.end());
  added->name = name;
  by_name_.emplace(added->name, added);
  return *added;
}

IniFile::Section* IniFile::FindSection(std::string_view name) const {
  const auto found = FindFirst(by_name_, name);
  return found == by_name_.end() ? nullptr : &*found->second;
}

IniFile::Line* IniFile::FindLine(std::string_view section, std::string_view key) const {
  const Section* owner = FindSection(section);
  if (!owner) return nullptr;
  const auto found = FindFirst(owner->by_key, key);
  return found == owner->by_key.end() ? nullptr : &*found->second;
}

}  // namespace zav
