/*
 * Checks how bytes of unknown encoding become UTF-8. DecodeText looks for a byte order mark first,
 * then applies the guess that the caller's rules allow, and falls back to 8-bit text, which it
 * converts or keeps as the rules say. Utf8OrAnsiToUtf8 decides by validity instead.
 */
#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace zav {
namespace {

using namespace std::string_literals;

TEST(TextEncoding, TakesTheMarkThenTheReadersGuessThenTheCodePage) {
  using enum TextRules::Utf16Guess;
  using enum TextEncoding;
  constexpr TextRules kKeep8Bit{.convert_8_bit = false};
  struct Case {
    std::string bytes;
    TextRules rules;
    std::string text;
    TextEncoding encoding;
  };
  // The first zero comes at offset 257, after 256 plain letters, so a guess made from the
  // beginning of the text finds none.
  std::string ascii_then_utf16(256, 'a');
  for (int i = 0; i < 200; ++i) ascii_then_utf16 += "a\0"s;
  // The s suffix keeps the zeros inside the literals, and \x61 stands for the letter a where a
  // plain a would be read as one more digit of the escape before it.
  const Case cases[] = {
      {"a\xDF", {}, "aЯ", kAnsi},
      {"a\xDF", kKeep8Bit, "a\xDF", kAnsi},
      {"\xEF\xBB\xBF\x61\xD0\xAF", kKeep8Bit, "aЯ", kUtf8},
      {"\xFF\xFE\x61\0\x2F\x04"s, kKeep8Bit, "aЯ", kUtf16LittleEndian},
      {"\xFE\xFF\0\x61\x04\x2F"s, {}, "aЯ", kUtf16BigEndian},
      {"\xFF\xFE\x61\0b"s, {}, "a", kUtf16LittleEndian},
      // A mark outweighs any guess.
      {"\xEF\xBB\xBF<\0a\0"s, {.utf16 = kZeroBytes}, "<\0a\0"s, kUtf8},
      {"<\0a\0"s, {}, "<\0a\0"s, kAnsi},
      {"<\0a\0"s, {.utf16 = kMarkupStart}, "<a", kUtf16LittleEndian},
      {"\0<\0a"s, {.utf16 = kMarkupStart}, "<a", kUtf16BigEndian},
      {"a\0<\0"s, {.utf16 = kMarkupStart, .convert_8_bit = false}, "a\0<\0"s, kAnsi},
      {"a\0\x2F\x04"s, {.utf16 = kZeroBytes}, "aЯ", kUtf16LittleEndian},
      {"\0a\0b\0c\x04\x2F"s, {.utf16 = kZeroBytes}, "abcЯ", kUtf16BigEndian},
      // Zeros on both sides of the pairs, too few of them, or only past the sample, leave the text 8-bit.
      {"a\0\0b"s, {.utf16 = kZeroBytes, .convert_8_bit = false}, "a\0\0b"s, kAnsi},
      {"abcdefgh\0\xDF"s, {.utf16 = kZeroBytes}, "abcdefgh\0Я"s, kAnsi},
      {ascii_then_utf16, {.utf16 = kZeroBytes, .convert_8_bit = false}, ascii_then_utf16, kAnsi},
  };
  for (const Case& test : cases) {
    std::string storage;
    const DecodedText decoded = DecodeText(test.bytes, test.rules, storage);
    EXPECT_EQ(decoded.text, test.text) << testing::PrintToString(test.bytes);
    EXPECT_EQ(decoded.encoding, test.encoding) << testing::PrintToString(test.bytes);
  }
  // A last byte without its partner is dropped, here 0x61, as in the marked case above.
  EXPECT_EQ(DecodeUtf16("\x2F\x04\x61"s, kUtf16LittleEndian), "Я");
}

TEST(TextEncoding, TakesUnmarkedPiecesAsUtf8OnlyWhenTheyAreValid) {
  EXPECT_EQ(Utf8OrAnsiToUtf8("a\xD0\xAF"), "aЯ");
  EXPECT_EQ(Utf8OrAnsiToUtf8("a\xDF"), "aЯ");
  // The lone 0xDF at the end makes the whole piece invalid UTF-8, so the valid pair before it is
  // also read byte by byte in the code page, giving three letters.
  EXPECT_EQ(Utf8OrAnsiToUtf8("\xD0\xAF\xDF"), "РЇЯ");
}

}  // namespace
}  // namespace zav
