#include "platform/regional.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

// `fill(buffer, size)` returns 0 when it fails.
template <class Fill>
std::string Ask(Fill fill, const char* fallback = "") {
  constexpr int kSize = 128;
  wchar_t text[kSize];
  return fill(text, kSize) > 0 ? FromWide(text) : fallback;
}

std::string UserInfo(LCTYPE type, const char* fallback) {
  return Ask([&](wchar_t* text, int size) { return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, size); }, fallback);
}

}  // namespace

std::string DecimalSeparator() { return UserInfo(LOCALE_SDECIMAL, "."); }
std::string TimeSeparator() { return UserInfo(LOCALE_STIME, ":"); }

std::string ShortDateText(int year, int month, int day) {
  const SYSTEMTIME date{WORD(year), WORD(month), 0, WORD(day), 0, 0, 0, 0};
  return Ask([&](wchar_t* text, int size) {
    return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, size);
  });
}

std::string LongTimeText(int hour, int minute, int second) {
  const SYSTEMTIME time{2000, 1, 0, 1, WORD(hour), WORD(minute), WORD(second), 0};
  return Ask(
      [&](wchar_t* text, int size) { return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, size); });
}

}  // namespace zav::platform
