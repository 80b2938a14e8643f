#include "config/providers/package_provider.h"

#include "config/ini/ini_provider.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"

namespace zav {
namespace {

constexpr std::string_view kOwnFileName = "::FileName";

bool IsIniFile(std::string_view name) { return EndsText(name, ".ini"); }
bool IsSettingsFile(std::string_view name) { return IsIniFile(name) || EndsText(name, ".txt"); }
bool IsTextFile(std::string_view name) { return IsSettingsFile(name) || EndsText(name, ".html"); }

Ref<IConfigDataProvider> ParseSettings(const Ref<IBinaryData>& data) {
  if (!data) return nullptr;
  return MakeRef<TConfigDataProviderByIniFile>(IniFile(data->Text()));
}

Ref<IStringListStatic> SettingsFiles(std::vector<std::string> names) {
  std::erase_if(names, [](const std::string& name) { return !IsSettingsFile(name); });
  return TStringListStatic::CreateByStrings(std::move(names));
}

bool StaysInside(std::string_view name) {
  if (!IsRelativePath(name) || name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) return false;
  const std::string path = ReplaceAll(name, "/", "\\");
  int depth = 0;
  for (const std::string_view part : Split(path, '\\')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (part.find_first_not_of(". ") == std::string_view::npos) {
      return false;  // Windows drops trailing points and blanks, so this could be ".." in disguise.
    } else {
      ++depth;
    }
  }
  return true;
}

}  // namespace

Ref<IConfigDataProvider> TConfigDataProviderByFolder::GetSubItem(std::string_view name) const {
  if (!StaysInside(name)) return nullptr;
  if (DirectoryExists(PathOf(name))) return MakeRef<TConfigDataProviderByFolder>(PathOf(name));
  return IsSettingsFile(name) ? ParseSettings(ReadBinary(name)) : nullptr;
}

Ref<IBinaryData> TConfigDataProviderByFolder::ReadBinary(std::string_view name) const {
  if (!StaysInside(name) || !FileExists(PathOf(name))) return nullptr;
  return TBinaryDataByMemStream::CreateFromFile(PathOf(name));
}

std::string TConfigDataProviderByFolder::ReadString(std::string_view name, std::string_view fallback) const {
  if (name == kOwnFileName) return folder_;
  const Ref<IBinaryData> data = IsTextFile(name) ? ReadBinary(name) : nullptr;
  return data ? DecodeText(data->Text()) : std::string(fallback);
}

Ref<IStringListStatic> TConfigDataProviderByFolder::ReadSubItemsList() const { return SettingsFiles(FileNames()); }

Ref<IStringListStatic> TConfigDataProviderByFolder::ReadValuesList() const {
  std::vector<std::string> names = FileNames();
  std::erase_if(names, IsIniFile);
  return TStringListStatic::CreateByStrings(std::move(names));
}

std::string TConfigDataProviderByFolder::PathOf(std::string_view name) const {
  return IncludeTrailingPathDelimiter(folder_) + std::string(name);
}

std::vector<std::string> TConfigDataProviderByFolder::FileNames() const {
  std::vector<std::string> names;
  if (const auto reader = platform::Files().List(folder_)) {
    while (auto entry = reader->Next()) {
      if (!entry->is_folder) names.push_back(std::move(entry->name));
    }
  }
  return names;
}

TConfigDataProviderByArchive::TConfigDataProviderByArchive(std::string file_name, Ref<IArchiveReader> reader,
                                                           std::string_view base_path)
    : file_name_(std::move(file_name)),
      reader_(std::move(reader)),
      base_path_(IncludeTrailingPathDelimiter(base_path)) {
  Assert(reader_);
}

Ref<IConfigDataProvider> TConfigDataProviderByArchive::GetSubItem(std::string_view name) const {
  if (IsSettingsFile(name)) return ParseSettings(ReadBinary(name));
  const std::string folder = IncludeTrailingPathDelimiter(base_path_ + ReplaceAll(name, "/", "\\"));
  for (int index = 0; index < reader_->GetItemsCount(); ++index) {
    const std::string item = reader_->GetItemNameByIndex(index);
    if (!StartsText(item, folder)) continue;
    // The archive's own spelling, for the readers that match names exactly.
    return MakeRef<TConfigDataProviderByArchive>(file_name_ + "\\" + std::string(name), reader_,
                                                 item.substr(0, folder.size()));
  }
  return nullptr;
}

Ref<IBinaryData> TConfigDataProviderByArchive::ReadBinary(std::string_view name) const {
  return reader_->GetItemByName(base_path_ + std::string(name));
}

std::string TConfigDataProviderByArchive::ReadString(std::string_view name, std::string_view fallback) const {
  if (name == kOwnFileName) return file_name_;
  if (!IsTextFile(name)) return std::string(fallback);
  const Ref<IBinaryData> data = ReadBinary(name);
  return data ? DecodeText(data->Text()) : "";
}

Ref<IStringListStatic> TConfigDataProviderByArchive::ReadSubItemsList() const { return SettingsFiles(FileNames()); }

Ref<IStringListStatic> TConfigDataProviderByArchive::ReadValuesList() const {
  return TStringListStatic::CreateByStrings(FileNames());
}

// An entry for a sub folder gives an empty name.
std::vector<std::string> TConfigDataProviderByArchive::FileNames() const {
  std::vector<std::string> names;
  for (int index = 0; index < reader_->GetItemsCount(); ++index) {
    const std::string item = reader_->GetItemNameByIndex(index);
    if (SameText(ExtractFilePath(ExcludeTrailingPathDelimiter(item)), base_path_)) {
      names.push_back(ExtractFileName(item));
    }
  }
  return names;
}

}  // namespace zav
