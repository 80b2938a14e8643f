#include "platform/locales.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <set>

#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

std::string Info(LCID id, LCTYPE type) {
  wchar_t text[128] = L"";
  return GetLocaleInfoW(id, type, text, std::size(text)) > 0 ? FromWide(text) : "";
}

Locale Describe(LCID id) {
  return {id, Info(id, LOCALE_SISO639LANGNAME), Info(id, LOCALE_SISO3166CTRYNAME), Info(id, LOCALE_SENGLANGUAGE)};
}

// The enumeration passes no context to its callback, so what it finds has to be a static.
std::set<LCID>& Found() {
  static std::set<LCID> identifiers;
  return identifiers;
}

BOOL CALLBACK NoteIdentifier(LPWSTR text) {
  try {
    Found().insert(std::wcstoul(text, nullptr, 16));
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}

const std::set<LCID>& Identifiers() {
  [[maybe_unused]] static const BOOL listed = EnumSystemLocalesW(NoteIdentifier, LCID_SUPPORTED);
  return Found();
}

class SystemLocales final : public Locales {
 public:
  std::vector<Locale> List() override {
    std::vector<Locale> locales;
    for (const LCID id : Identifiers()) locales.push_back(Describe(id));
    return locales;
  }
  Locale User() override { return Describe(GetUserDefaultLCID()); }
};

}  // namespace

Locales& Locales::System() {
  static SystemLocales locales;
  return locales;
}

}  // namespace zav::platform
