#include "config/languages/locale_table.h"

#include "platform/locales.h"

namespace zav {
namespace {

constexpr char kUnknown[] = "<unknown>";

}  // namespace

TLanguagesEx::TLanguagesEx() {
  for (const platform::Locale& locale : platform::CurrentLocales().List()) {
    codes_.emplace(locale.language, locale.id);
    codes_.emplace(locale.Code(), locale.id);
    names_.emplace(locale.id, locale.english_name);
  }
}

uint32_t TLanguagesEx::LocaleOfCode(std::string_view code) const {
  const auto found = codes_.find(code);
  return found == codes_.end() ? 0 : found->second;
}

std::string TLanguagesEx::CodeOfLocale(uint32_t locale) const {
  for (const auto& [code, id] : codes_) {
    if (id == locale) return code;
  }
  return kUnknown;
}

std::string TLanguagesEx::EnglishName(uint32_t locale) const {
  const auto found = names_.find(locale);
  return found == names_.end() ? kUnknown : found->second;
}

}  // namespace zav
