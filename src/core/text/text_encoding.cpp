#include "core/text/text_encoding.h"

#include "platform/encoding.h"

namespace zav {
namespace {

std::string_view MarkOf(TextEncoding encoding) {
  constexpr std::string_view kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  return kMarks[static_cast<int>(encoding)];
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
  using enum TextEncoding;
  for (const TextEncoding encoding : {kUtf8, kUtf16LittleEndian, kUtf16BigEndian}) {
    if (bytes.starts_with(MarkOf(encoding))) return encoding;
  }
  return kAnsi;
}

std::string DecodeText(std::string_view bytes) {
  const TextEncoding encoding = DetectTextEncoding(bytes);
  bytes.remove_prefix(MarkOf(encoding).size());
  if (encoding == TextEncoding::kAnsi) return platform::AnsiToUtf8(bytes);
  if (encoding == TextEncoding::kUtf8) return std::string(bytes);

  const size_t low = encoding == TextEncoding::kUtf16BigEndian;
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>((bytes[2 * i + low] & 0xFF) | (bytes[2 * i + 1 - low] & 0xFF) << 8);
  }
  return platform::Utf16ToUtf8(units);
}

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::kAnsi) return platform::Utf8ToAnsi(text);
  std::string bytes(MarkOf(encoding));
  if (encoding == TextEncoding::kUtf8) return bytes.append(text);

  const int first_shift = encoding == TextEncoding::kUtf16BigEndian ? 8 : 0;
  for (const char16_t unit : platform::Utf8ToUtf16(text)) {
    bytes += static_cast<char>(unit >> first_shift);
    bytes += static_cast<char>(unit >> (8 - first_shift));
  }
  return bytes;
}

}  // namespace zav
