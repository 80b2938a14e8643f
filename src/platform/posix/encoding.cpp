#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cwctype>

namespace zav::platform {
namespace {

std::string CharsetName(int code_page) {
  if (code_page == 65001) return "UTF-8";
  if (code_page == 20866) return "KOI8-R";
  if (code_page == 21866) return "KOI8-U";
  if (code_page > 28590 && code_page < 28606) return "ISO-8859-" + std::to_string(code_page - 28590);
  return "CP" + std::to_string(code_page);
}

// `on_error(in, out)` deals with the input at which the converter stopped, and cuts it off.
template <class OnError>
std::optional<std::string> Convert(std::string_view in, const std::string& from, const std::string& to,
                                   OnError on_error) {
  iconv_t converter = iconv_open(to.c_str(), from.c_str());
  if (reinterpret_cast<intptr_t>(converter) == -1) return std::nullopt;
  std::string out;
  while (!in.empty()) {
    char buffer[4096];
    char* source = const_cast<char*>(in.data());
    char* target = buffer;
    size_t source_left = in.size();
    size_t target_left = sizeof buffer;
    const bool failed = iconv(converter, &source, &source_left, &target, &target_left) == SIZE_MAX && errno != E2BIG;
    out.append(buffer, target);
    in.remove_prefix(in.size() - source_left);
    if (failed) on_error(in, out);
  }
  iconv_close(converter);
  return out;
}

locale_t UnicodeLocale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

}  // namespace

int SystemCodePage() { return 1251; }

std::optional<std::string> CodePageToUtf8(std::string_view bytes, int code_page) {
  return Convert(bytes, CharsetName(code_page), "UTF-8", [&](std::string_view& in, std::string& out) {
    // As on Windows, a byte that the code page leaves unassigned keeps its number, and so survives a round trip.
    AppendUtf8(out, code_page == 65001 ? 0xFFFD : static_cast<unsigned char>(in.front()));
    in.remove_prefix(1);
  });
}

std::optional<std::string> Utf8ToCodePage(std::string_view text, int code_page) {
  return Convert(text, "UTF-8", CharsetName(code_page), [](std::string_view& in, std::string& out) {
    const bool unassigned = in.size() >= 2 && in[0] == '\xC2' && (in[1] & 0xE0) == 0x80;
    out += unassigned ? in[1] : '?';
    in.remove_prefix(1);
    while (!in.empty() && (in.front() & 0xC0) == 0x80) in.remove_prefix(1);
  });
}

char16_t ToLower(char16_t unit) { return static_cast<char16_t>(towlower_l(unit, UnicodeLocale())); }
char16_t ToUpper(char16_t unit) { return static_cast<char16_t>(towupper_l(unit, UnicodeLocale())); }

}  // namespace zav::platform
