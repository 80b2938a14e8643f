#include "platform/encoding.h"

#include <algorithm>

namespace zav::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
}

}  // namespace

std::optional<char32_t> TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return std::nullopt;

  const size_t trail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  if (text.size() < trail) return std::nullopt;
  char32_t c = lead & (0x3F >> trail);
  for (const char byte : text.substr(0, trail)) {
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (byte & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[trail] || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
  text.remove_prefix(trail);
  return c;
}

void AppendUtf8(std::string& text, char32_t code_point) {
  const char32_t c = code_point > 0x10FFFF || IsSurrogate(code_point) ? kReplacement : code_point;
  const int trail = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
  text += static_cast<char>(kLead[trail] | c >> (6 * trail));
  for (int i = trail - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> (6 * i) & 0x3F));
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const char32_t c = TakeCodePoint(text).value_or(kReplacement);
    if (c < 0x10000) {
      result += static_cast<char16_t>(c);
    } else {
      result += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if ((c & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
      c = 0x10000 + ((c & 0x3FF) << 10 | (text[++i] & 0x3FF));
    }
    AppendUtf8(result, c);
  }
  return result;
}

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!TakeCodePoint(bytes)) return false;
  }
  return true;
}

std::string AnsiToUtf8(std::string_view bytes) {
  return IsAscii(bytes) ? std::string(bytes) : CodePageToUtf8(bytes, SystemCodePage()).value();
}

std::string Utf8ToAnsi(std::string_view text) {
  return IsAscii(text) ? std::string(text) : Utf8ToCodePage(text, SystemCodePage()).value();
}

}  // namespace zav::platform
