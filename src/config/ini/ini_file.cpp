/*
 * Parses ini text into ordered sections and lines, finds values through indexes by name, and turns
 * the whole back into text in the encoding it came in. Lookups and writes go from the section
 * index to the key index of that section. Changes set `changed_`, which decides whether Save has
 * anything to do. The indexes refer to the stored sections and lines, so deleting either must be
 * followed by rebuilding the index.
 */
#include "config/ini/ini_file.h"

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"

namespace zav {
namespace {

// Serves both as the line ending written and, in Write, as the set of characters refused.
constexpr char kLineEnd[] = "\r\n";

}  // namespace

IniFile::IniFile(std::string_view bytes) : encoding_(DetectTextEncoding(bytes)) {
  const std::string decoded = DecodeText(bytes);
  // Stays null until the first header, so lines before it are dropped.
  Section* section = nullptr;
  for (std::string_view text = decoded; !text.empty();) {
    const std::string_view line = Trim(TakeLine(text));
    // Blank lines and comments are not kept, so ToBytes does not bring them back.
    if (line.empty() || line.front() == ';') continue;
    // A lone "[" fails the second test, so the line has at least two characters and size() - 2
    // cannot wrap. "[ Video ]" gives "Video".
    if (line.front() == '[' && line.back() == ']') {
      section = &AddSection(Trim(line.substr(1, line.size() - 2)));
    } else if (section) {
      // The first "=" divides: "path = a=b" gives the key "path" and the value "a=b". A line
      // without one is kept whole as a value with no key, and is_pair is false.
      const size_t equals = line.find('=');
      section->lines.push_back(equals == std::string_view::npos ? Line{"", std::string(line), false}
                                                                : Line{std::string(Trim(line.substr(0, equals))),
                                                                       std::string(Trim(line.substr(equals + 1)))});
    }
  }
  // Indexed once all lines are in place, instead of line by line.
  for (Section& each : sections_) each.IndexLines();
}

IniFile IniFile::Load(std::string file_name) {
  // A missing file gives an empty object that still gets its name, so Save can create the file.
  IniFile file = FileExists(file_name) ? IniFile(TBinaryDataByMemStream::CreateFromFile(file_name)->Text()) : IniFile();
  file.file_name_ = std::move(file_name);
  return file;
}

// A header with no lines under it counts as absent here, though SectionNames lists it.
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

// Null means that there is no such key; an empty value gives a pointer to an empty string.
const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
  const Line* line = FindLine(section, key);
  return line ? &line->value : nullptr;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  // A line break would split the setting in two when the file is next read. All three texts are
  // checked before anything changes.
  for (const std::string_view text : {section, key, value}) {
    if (text.find_first_of(kLineEnd) != std::string_view::npos) throw Exception("A setting cannot hold a line break");
  }
  if (Line* line = FindLine(section, key)) {
    // Storing the same value again leaves `changed_` alone, so it causes no write to disk.
    if (line->value == value) return;
    line->value = value;
  } else {
    Section* found = FindSection(section);
    (found ? *found : AddSection(section)).Add({std::string(key), std::string(value)});
  }
  changed_ = true;
}

// Both deletions take every match, lest a duplicate take the place of what was deleted.
void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Section* found = FindSection(section);
  if (!found || !found->by_key.Find(key)) return;
  // The is_pair test protects lines without "=", whose stored key is empty and would match an
  // empty `key`. Erasing shifts the lines that follow, so their numbers and the index are rebuilt.
  std::erase_if(found->lines, [&](const Line& line) { return line.is_pair && SameText(line.key, key); });
  found->IndexLines();
  changed_ = true;
}

void IniFile::DeleteSection(std::string_view section) {
  if (!FindSection(section)) return;
  sections_.remove_if([&](const Section& each) { return SameText(each.name, section); });
  by_name_ = {};
  for (Section& each : sections_) by_name_.Add(each);
  changed_ = true;
}

std::string IniFile::ToBytes() const {
  std::string text;
  for (const Section& section : sections_) {
    text += "[" + section.name + "]" + kLineEnd;
    // A pair comes out as "Width=800", a line without "=" as its bare text. Hidden duplicates are
    // written too.
    for (const Line& line : section.lines) text += (line.is_pair ? line.key + "=" : "") + line.value + kLineEnd;
    text += kLineEnd;
  }
  return EncodeText(text, encoding_);
}

void IniFile::Save() const {
  // Without a file name there is nowhere to write. An unchanged object is still written if its
  // file does not exist.
  if (file_name_.empty() || (!changed_ && FileExists(file_name_))) return;
  WriteFileAtomically(file_name_, AsBytes(ToBytes()));
}

void IniFile::Section::Add(Line line) {
  line.number = lines.size();
  Line& added = lines.emplace_back(std::move(line));
  // Add returns false when the key is already indexed; the later line is then kept but hidden from
  // lookups.
  added.hidden = added.is_pair && !by_key.Add(added);
}

void IniFile::Section::IndexLines() {
  std::vector<std::reference_wrapper<Line>> pairs;
  for (size_t number = 0; Line & line : lines) {
    line.number = number++;
    line.hidden = false;
    if (line.is_pair) pairs.push_back(line);
  }
  // Assign returns the pairs whose keys were already taken.
  for (Line* line : by_key.Assign(pairs)) line->hidden = true;
}

// Keys are mostly read in the order of the file, so the line after the last one found is tried before the index,
// whose slots lie at random in memory.
IniFile::Line* IniFile::Section::Find(std::string_view key) {
  // The number is only a hint, checked against the size and the key, so relaxed order is enough
  // and a stale one does no harm. Hidden lines must fail the test: with A=1, B=2, A=3, a search
  // for A after B looks at the third line first, but has to return the first.
  const size_t next = next_line.load(std::memory_order_relaxed);
  Line* found = next < lines.size() && lines[next].is_pair && !lines[next].hidden && SameText(lines[next].key, key)
                    ? &lines[next]
                    : by_key.Find(key);
  if (found) next_line.store(found->number + 1, std::memory_order_relaxed);
  return found;
}

IniFile::Section& IniFile::AddSection(std::string_view name) {
  Section& added = sections_.emplace_back();
  added.name = name;
  by_name_.Add(added);
  return added;
}

IniFile::Section* IniFile::FindSection(std::string_view name) const { return by_name_.Find(name); }

IniFile::Line* IniFile::FindLine(std::string_view section, std::string_view key) const {
  Section* owner = FindSection(section);
  return owner ? owner->Find(key) : nullptr;
}

}  // namespace zav
