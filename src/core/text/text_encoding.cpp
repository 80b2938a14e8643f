/*
 * Tells the encoding of raw bytes by their mark, or failing that by a guess, and converts between
 * them and UTF-8. The two `DecodeText` overloads share one path: detect the mark, cut it off,
 * guess only when there was none, then convert. The result is either a view of the caller's bytes
 * or a view of the `storage` they pass, so both must outlive it.
 */
#include "core/text/text_encoding.h"

#include <algorithm>

#include "platform/encoding.h"

namespace zav {
namespace {

using namespace std::string_view_literals;

std::string_view MarkOf(TextEncoding encoding) {
  // Indexed by the value of `TextEncoding`, so the order must follow that of the enum.
  constexpr std::string_view kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  return kMarks[static_cast<int>(encoding)];
}

TextEncoding GuessFromZeroBytes(std::string_view bytes) {
  constexpr size_t kSampleBytes = 256;
  const size_t pairs = std::min(bytes.size(), kSampleBytes) / 2;
  size_t zeros[2] = {0, 0};
  for (size_t i = 0; i < pairs * 2; ++i) zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
  // One position must be zero in more than a quarter of the pairs, and over four times as often as
  // the other. "<\0a\0" has two pairs and the zeros {0, 2}, so it is little-endian. Empty input
  // stops here, as 0 <= 0.
  if (std::max(zeros[0], zeros[1]) * 4 <= pairs) return TextEncoding::kAnsi;
  if (zeros[1] > zeros[0] * 4) return TextEncoding::kUtf16LittleEndian;
  return zeros[0] > zeros[1] * 4 ? TextEncoding::kUtf16BigEndian : TextEncoding::kAnsi;
}

TextEncoding GuessUtf16(std::string_view bytes, TextRules::Utf16Guess guess) {
  using enum TextRules::Utf16Guess;
  if (guess == kZeroBytes) return GuessFromZeroBytes(bytes);
  if (guess == kMarkupStart && bytes.starts_with("<\0"sv)) return TextEncoding::kUtf16LittleEndian;
  if (guess == kMarkupStart && bytes.starts_with("\0<"sv)) return TextEncoding::kUtf16BigEndian;
  return TextEncoding::kAnsi;
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
  using enum TextEncoding;
  // `kAnsi` is left out because its mark is empty and every text starts with that.
  for (const TextEncoding encoding : {kUtf8, kUtf16LittleEndian, kUtf16BigEndian}) {
    if (bytes.starts_with(MarkOf(encoding))) return encoding;
  }
  return kAnsi;
}

std::string DecodeText(std::string_view bytes) {
  std::string storage;
  const DecodedText decoded = DecodeText(bytes, {}, storage);
  // Equal addresses mean that the text was converted into `storage`, which can be moved out.
  // Otherwise it still lies in the caller's bytes and is copied.
  return decoded.text.data() == storage.data() ? std::move(storage) : std::string(decoded.text);
}

DecodedText DecodeText(std::string_view bytes, const TextRules& rules, std::string& storage) {
  TextEncoding encoding = DetectTextEncoding(bytes);
  bytes.remove_prefix(MarkOf(encoding).size());
  if (encoding == TextEncoding::kAnsi) encoding = GuessUtf16(bytes, rules.utf16);

  switch (encoding) {
    case TextEncoding::kAnsi:
      if (!rules.convert_8_bit) return {bytes, encoding};
      return {storage = platform::AnsiToUtf8(bytes), encoding};
    case TextEncoding::kUtf8:
      return {bytes, encoding};
    default:
      return {storage = DecodeUtf16(bytes, encoding), encoding};
  }
}

std::string DecodeUtf16(std::string_view bytes, TextEncoding order) {
  // The place of the low byte in a pair, 0 or 1. Big-endian 04 10 gives 0x10 | 0x04 << 8 = 0x0410.
  // The mask matters where `char` is signed: 0x90 would widen to a negative number and overwrite
  // the high byte.
  const size_t low = order == TextEncoding::kUtf16BigEndian;
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>((bytes[2 * i + low] & 0xFF) | (bytes[2 * i + 1 - low] & 0xFF) << 8);
  }
  return platform::Utf16ToUtf8(units);
}

std::string Utf8OrAnsiToUtf8(std::string_view bytes) {
  return platform::IsValidUtf8(bytes) ? std::string(bytes) : platform::AnsiToUtf8(bytes);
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
