/*
 * Checks conversions between UTF-8, UTF-16 and Windows code pages, with sound, malformed and
 * unmappable input.
 */
#include "platform/encoding.h"

#include "support/expect.h"

namespace zav::platform {
namespace {

TEST(Encoding, ConvertsUnicodeAndReplacesWhatIsMalformed) {
  EXPECT_TRUE(Utf8ToUtf16("aЯ€\U0001F5FA") == u"aЯ€\U0001F5FA");
  EXPECT_EQ(Utf16ToUtf8(u"aЯ€\U0001F5FA"), "aЯ€\U0001F5FA");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'x'}), "\uFFFDx");
  // In order: two overlong forms, a surrogate, a value above U+10FFFF, a cut-off sequence and a
  // stray continuation byte.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad));
    EXPECT_EQ(Utf8ToUtf16(bad).front(), 0xFFFD);
  }
}

TEST(Encoding, EveryByteOfTheSystemCodePageSurvivesARoundTrip) {
  // The Cyrillic bytes below spell that word only in code page 1251.
  ASSERT_EQ(SystemCodePage(), 1251);
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);

  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);
  EXPECT_EQ(AnsiToUtf8("\xCA\xE0\xF0\xF2\xE0"), "Карта");
  EXPECT_EQ(Utf8ToAnsi("a\uFF3Cb"), "a?b");  // A full-width backslash must not become a separator.
  EXPECT_EQ(CodePageToUtf8("\xE9", 1252), "é");
  EXPECT_EQ(CodePageToUtf8("x", 7), std::nullopt);
}

}  // namespace
}  // namespace zav::platform
