#include "config/ini/ini_provider.h"

#include "config/ini/value_text.h"
#include "core/exception.h"
#include "core/text/number_text.h"

namespace zav {
namespace {

class TConfigDataProviderByIniFileSection : public virtual IConfigDataProvider {
 public:
  TConfigDataProviderByIniFileSection(Ref<const TConfigDataProviderByIniFile> root, std::string_view section)
      : root_(std::move(root)), section_(section) {}

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override {
    return root_->GetSubItem(SubSection(name));
  }

  Ref<IBinaryData> ReadBinary(std::string_view name) const override {
    return value_text::ParseBinary(ReadString(name, ""));
  }
  std::string ReadString(std::string_view name, std::string_view fallback) const override {
    const std::string* value = root_->file().Find(section_, name);
    return value ? *value : std::string(fallback);
  }
  int32_t ReadInteger(std::string_view name, int32_t fallback) const override {
    return TryStrToInt(ReadString(name, "")).value_or(fallback);
  }
  bool ReadBool(std::string_view name, bool fallback) const override { return ReadInteger(name, fallback) != 0; }
  TDateTime ReadDate(std::string_view name, TDateTime fallback) const override {
    return value_text::ParseDate(ReadString(name, "")).value_or(fallback);
  }
  TDateTime ReadDateTime(std::string_view name, TDateTime fallback) const override {
    return value_text::ParseDateTime(ReadString(name, "")).value_or(fallback);
  }
  double ReadFloat(std::string_view name, double fallback) const override {
    return value_text::ParseFloat(ReadString(name, "")).value_or(fallback);
  }
  TDateTime ReadTime(std::string_view name, TDateTime fallback) const override {
    return value_text::ParseTime(ReadString(name, "")).value_or(fallback);
  }

  Ref<IStringListStatic> ReadSubItemsList() const override {
    const std::string prefix = SubSection("");
    std::vector<std::string> names;
    for (const std::string& section : root_->file().SectionNames()) {
      if (section.size() > prefix.size() && section.starts_with(prefix)) names.push_back(section.substr(prefix.size()));
    }
    return TStringListStatic::CreateByStrings(std::move(names));
  }
  Ref<IStringListStatic> ReadValuesList() const override {
    return TStringListStatic::CreateByStrings(root_->file().KeyNames(section_));
  }

 protected:
  std::string SubSection(std::string_view name) const { return section_ + "_" + std::string(name); }

  const Ref<const TConfigDataProviderByIniFile> root_;
  const std::string section_;
};

class TConfigDataWriteProviderByIniFileSection final : public TConfigDataProviderByIniFileSection,
                                                       public TextWriteProvider {
 public:
  // `file` belongs to `root`.
  TConfigDataWriteProviderByIniFileSection(Ref<const TConfigDataProviderByIniFile> root, IniFile& file,
                                           std::string_view section)
      : TConfigDataProviderByIniFileSection(std::move(root), section), file_(file) {}

  Ref<IConfigDataWriteProvider> GetOrCreateSubItem(std::string_view name) override {
    return MakeRef<TConfigDataWriteProviderByIniFileSection>(root_, file_, SubSection(name));
  }
  void DeleteSubItem(std::string_view name) override { file_.DeleteSection(SubSection(name)); }
  void DeleteValue(std::string_view name) override { file_.DeleteKey(section_, name); }
  void DeleteValues() override { file_.DeleteSection(section_); }
  void WriteString(std::string_view name, std::string_view value) override { file_.Write(section_, name, value); }

 private:
  IniFile& file_;
};

}  // namespace

Ref<IConfigDataProvider> TConfigDataProviderByIniFile::GetSubItem(std::string_view name) const {
  if (!file_.SectionExists(name)) return nullptr;
  return MakeRef<TConfigDataProviderByIniFileSection>(this, name);
}

Ref<IStringListStatic> TConfigDataProviderByIniFile::ReadSubItemsList() const {
  return TStringListStatic::CreateByStrings(file_.SectionNames());
}

TConfigDataWriteProviderByIniFile::~TConfigDataWriteProviderByIniFile() {
  IgnoreErrors([this] { file_.Save(); });
}

Ref<IConfigDataWriteProvider> TConfigDataWriteProviderByIniFile::GetOrCreateSubItem(std::string_view name) {
  return MakeRef<TConfigDataWriteProviderByIniFileSection>(this, file_, name);
}

}  // namespace zav
