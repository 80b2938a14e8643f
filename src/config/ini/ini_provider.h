// Providers over an INI file. The file's sub nodes are its sections, and the sub node N of section S is section "S_N".
//
//   auto params = MakeRef<TConfigDataProviderByIniFile>(IniFile("[PARAMS]\nExt=.jpg"))->GetSubItem("PARAMS");
//   auto settings = MakeRef<TConfigDataWriteProviderByIniFile>(IniFile::Load(file_name));
#pragma once

#include "config/ini/ini_file.h"
#include "config/providers/provider_base.h"

namespace zav {

// Has no values of its own. It lives as long as any provider of one of its sections.
class TConfigDataProviderByIniFile : public EmptyProvider {
 public:
  explicit TConfigDataProviderByIniFile(IniFile file) : file_(std::move(file)) {}

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override;
  Ref<IStringListStatic> ReadSubItemsList() const override;

  const IniFile& file() const { return file_; }

 protected:
  IniFile file_;
};

// Saves the file when it is destroyed, and reports no failure of that. Writing a value here raises "Not expected".
class TConfigDataWriteProviderByIniFile final : public TConfigDataProviderByIniFile, public TextWriteProvider {
 public:
  using TConfigDataProviderByIniFile::TConfigDataProviderByIniFile;
  ~TConfigDataWriteProviderByIniFile() override;

  // The section comes into being with its first value.
  Ref<IConfigDataWriteProvider> GetOrCreateSubItem(std::string_view name) override;
  void DeleteSubItem(std::string_view name) override { file_.DeleteSection(name); }
  void DeleteValue(std::string_view) override { RaiseNotExpected(); }
  void DeleteValues() override { RaiseNotExpected(); }
  void WriteString(std::string_view, std::string_view) override { RaiseNotExpected(); }
};

}  // namespace zav
