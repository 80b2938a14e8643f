// Providers over the files of a folder or an archive, as a map package is.
//
// Folders and ".ini" and ".txt" files are sub nodes, every file is a binary value, and ".ini", ".txt" and ".html"
// files are also text values. The text value "::FileName" tells where the package is. A file that exists but cannot be
// read raises.
#pragma once

#include <string>
#include <vector>

#include "archive/archive.h"
#include "config/providers/provider_base.h"

namespace zav {

// Names come from the package itself, so one that leads out of the folder counts as missing.
class TConfigDataProviderByFolder final : public EmptyProvider {
 public:
  explicit TConfigDataProviderByFolder(std::string folder) : folder_(std::move(folder)) {}

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override;
  Ref<IBinaryData> ReadBinary(std::string_view name) const override;
  std::string ReadString(std::string_view name, std::string_view fallback) const override;
  // Leaves out folders.
  Ref<IStringListStatic> ReadSubItemsList() const override;
  // Leaves out folders and ".ini" files.
  Ref<IStringListStatic> ReadValuesList() const override;

 private:
  std::string PathOf(std::string_view name) const;
  std::vector<std::string> FileNames() const;

  const std::string folder_;
};

// Unlike in a folder, a missing text file reads as the empty text, and the list of values holds every entry.
class TConfigDataProviderByArchive final : public EmptyProvider {
 public:
  TConfigDataProviderByArchive(std::string file_name, Ref<IArchiveReader> reader, std::string_view base_path = {});

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override;
  Ref<IBinaryData> ReadBinary(std::string_view name) const override;
  std::string ReadString(std::string_view name, std::string_view fallback) const override;
  Ref<IStringListStatic> ReadSubItemsList() const override;
  Ref<IStringListStatic> ReadValuesList() const override;

 private:
  std::vector<std::string> FileNames() const;

  const std::string file_name_;
  const Ref<IArchiveReader> reader_;
  const std::string base_path_;
};

}  // namespace zav
