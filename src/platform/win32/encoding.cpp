#include "platform/encoding.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

char16_t MapCase(char16_t unit, DWORD flag) {
  const wchar_t in = unit;
  wchar_t out;
  return LCMapStringW(LOCALE_INVARIANT, flag, &in, 1, &out, 1) == 1 ? out : unit;
}

}  // namespace

std::wstring ToWide(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  return {units.begin(), units.end()};
}

std::string FromWide(std::wstring_view text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }

int SystemCodePage() { return static_cast<int>(GetACP()); }

std::optional<std::string> CodePageToUtf8(std::string_view bytes, int code_page) {
  if (!IsValidCodePage(code_page)) return std::nullopt;
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(MultiByteToWideChar(code_page, 0, bytes.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
  return FromWide(wide);
}

std::optional<std::string> Utf8ToCodePage(std::string_view text, int code_page) {
  if (!IsValidCodePage(code_page)) return std::nullopt;
  const std::wstring wide = ToWide(text);
  // A "best fit" could turn a harmless character into a quote or a path separator.
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const auto convert = [&](char* out, size_t size) {
    return WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()), out,
                               static_cast<int>(size), nullptr, nullptr);
  };
  std::string bytes(convert(nullptr, 0), '\0');
  convert(bytes.data(), bytes.size());
  return bytes;
}

char16_t ToLower(char16_t unit) { return MapCase(unit, LCMAP_LOWERCASE); }
char16_t ToUpper(char16_t unit) { return MapCase(unit, LCMAP_UPPERCASE); }

}  // namespace zav::platform
