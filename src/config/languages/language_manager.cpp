#include "config/languages/language_manager.h"

#include <algorithm>

#include "config/languages/locale_table.h"
#include "config/languages/translation.h"
#include "core/io/path.h"

namespace zav {
namespace {

constexpr char kDefaultCode[] = "en";
constexpr std::string_view kCatalogueExtension = ".mo";

std::string CodeOfCatalogue(std::string name) {
  for (size_t at = 0; at < name.size();) {
    if (StartsText(std::string_view(name).substr(at), kCatalogueExtension)) {
      name.erase(at, kCatalogueExtension.size());
    } else {
      ++at;
    }
  }
  return name;
}

std::vector<std::string> ListCodes(const std::string& folder, const TLanguagesEx& locales) {
  std::vector<std::string> codes{kDefaultCode};
  const auto reader = platform::Files().List(folder);
  if (!reader) return codes;
  while (const auto entry = reader->Next()) {
    if (entry->is_folder || !EndsText(entry->name, kCatalogueExtension)) continue;
    std::string code = CodeOfCatalogue(entry->name);
    const bool listed = std::ranges::any_of(codes, [&](const std::string& other) { return SameText(other, code); });
    if (!listed && locales.LocaleOfCode(code) != 0) codes.push_back(std::move(code));
  }
  return codes;
}

}  // namespace

TLanguageManager::TLanguageManager(std::string_view folder) : folder_(IncludeTrailingPathDelimiter(folder)) {
  const TLanguagesEx locales;
  list_ = MakeRef<TLanguageListStatic>(ListCodes(folder_, locales));

  std::vector<std::string> names;
  for (const std::string& code : *list_) names.push_back(locales.EnglishName(locales.LocaleOfCode(code)));
  names_ = TStringListStatic::CreateByStrings(std::move(names));

  const std::string current = CurrentLanguage();
  SwitchTo(list_->FindCode(current) ? current : locales.CodeOfLocale(locales.LocaleOfCode(current)));
}

void TLanguageManager::SetCurrentLanguageCode(std::string_view code) {
  if (const auto index = list_->FindCode(code)) SetCurrentLanguageIndex(*index);
}

int TLanguageManager::GetCurrentLanguageIndex() const { return list_->FindCode(CurrentLanguage()).value_or(0); }

void TLanguageManager::SetCurrentLanguageIndex(int index) {
  Change([&] {
    const std::string code = index < 0 ? kDefaultCode : list_->GetCode(index);
    if (code == CurrentLanguage()) return;
    SwitchTo(code);
    SetChanged();
  });
}

void TLanguageManager::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (provider) SetCurrentLanguageCode(provider->ReadString("Lang", ""));
}

void TLanguageManager::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (provider) provider->WriteString("Lang", GetCurrentLanguageCode());
}

void TLanguageManager::SwitchTo(const std::string& code) const {
  UseLanguage(code, folder_ + code + std::string(kCatalogueExtension));
}

}  // namespace zav
