// The system's locales by their language codes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/text/text.h"

namespace zav {

// A bare code such as "en" belongs to the first locale of that language.
class TLanguagesEx {
 public:
  TLanguagesEx();

  // Ignores case; 0 for an unknown code.
  uint32_t LocaleOfCode(std::string_view code) const;
  // Both give "<unknown>" for an unknown locale. Of a locale's codes the bare one comes first.
  std::string CodeOfLocale(uint32_t locale) const;
  std::string EnglishName(uint32_t locale) const;

 private:
  std::map<std::string, uint32_t, TextLess> codes_;
  std::map<uint32_t, std::string> names_;
};

}  // namespace zav
