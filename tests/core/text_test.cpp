/*
 * Checks the text helpers on tables of input and expected output: comparison without case, number
 * reading and writing, placeholder formatting, encodings and dates. Readers answer with an empty
 * optional for input they refuse, while Format raises EConvertError. Several rows sit right at a
 * limit, with a neighbour on its other side.
 */
#include "core/text/text.h"

#include "core/date_time.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text_encoding.h"
#include "support/expect.h"

namespace zav {
namespace {

TEST(Text, IgnoresCaseInEveryAlphabet) {
  EXPECT_TRUE(SameText("Карта Ёж Z", "кАРТА ёЖ z"));
  EXPECT_LT(CompareText("a", "B"), 0);
  // The first two letters are equal without case, so the shorter text comes first.
  EXPECT_LT(CompareText("Ab", "aBв"), 0);
  EXPECT_TRUE(EndsText("СЛОЙ.ZMP", "й.zmp"));
  // The last byte is not valid UTF-8, and the text comes back as it was, with É not lowered.
  EXPECT_EQ(LowerCase("É\xFF"), "É\xFF");
}

TEST(NumberText, ReadsIntegers) {
  // Hexadecimal input may fill all 32 bits, so $FFFFFFFF wraps to -1, while decimal input must fit
  // the signed range. A leading space is accepted, a trailing one is not.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {" -12", -12},      {"+7", 7}, {"0x1F", 31}, {"$FFFFFFFF", -1}, {"-2147483648", INT32_MIN},
      {"2147483648", {}}, {"", {}},  {"1 ", {}},   {"--1", {}},       {"$100000000", {}},
      {"0x", {}}};
  for (const auto& [text, value] : cases) EXPECT_EQ(TryStrToInt(text), value) << text;
}

TEST(NumberText, ReadsOnlyFiniteDecimalNumbers) {
  // Unlike the integer reader, this one also accepts a trailing space.
  EXPECT_EQ(TryStrToDoubleDot(" -1.5E+2 "), -150);
  EXPECT_EQ(TryStrToDoubleDot("+.5"), 0.5);
  for (const char* bad : {"", ".", "nan", "-inf", "0x1p3", "1,5", "1e999", "+-1", "1e"}) {
    EXPECT_EQ(TryStrToDoubleDot(bad), std::nullopt) << bad;
  }
}

TEST(NumberText, WritesFifteenDigits) {
  // Fifteen significant digits hide the binary error of 0.1 + 0.2. 1e14 just fits them in plain
  // notation, and 1e15, with sixteen digits, changes to an exponent. On the small side the change
  // comes below 0.00001.
  const std::pair<double, const char*> cases[] = {
      {0.1 + 0.2, "0.3"}, {-1200, "-1200"},   {1e14, "100000000000000"},      {1e15, "1E15"},
      {1e-5, "0.00001"},  {9.5e-6, "9.5E-6"}, {2.0 / 3, "0.666666666666667"}, {-INFINITY, "-INF"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(DoubleToStrDot(value), text);
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(DoubleToStrFixed(-0.001, 2), "0.00");
}

// The exact value of the double decides: 0.015 is a little less than it reads, 99.95 a little more.
TEST(NumberText, RoundsHalvesAwayFromZero) {
  const std::tuple<double, int, const char*> cases[] = {
      {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {1000.125, 2, "1000.13"}, {12.25, 1, "12.3"},
      {2.5, 0, "3"},       {-9.5, 0, "-10"},     {999.5, 0, "1000"},       {0.0625, 3, "0.063"},
      {0.015, 2, "0.01"},  {99.95, 1, "100.0"},  {-0.004, 2, "0.00"},      {-0.005, 2, "-0.01"},
      {1e-300, 2, "0.00"}, {1.5, 3, "1.500"},    {0.124999, 2, "0.12"},    {123456789.5, 0, "123456790"}};
  for (const auto& [value, decimals, text] : cases) {
    EXPECT_EQ(DoubleToStrFixed(value, decimals), text) << value;
    // The inner call builds the pattern, for two decimals "%.2f", so both ways of writing must
    // round alike.
    EXPECT_EQ(Format(Format("%%.%df", decimals), value), text) << value;
  }
}

TEST(Format, FillsPlaceholdersAndRefusesWrongArguments) {
  // Width and precision of strings count characters, not bytes: "Ян" takes four bytes, yet is
  // padded with two spaces to a width of 4. The forms 0: and 1: pick an argument by its index, so
  // -7 and "Ян" are used twice.
  EXPECT_EQ(Format("%.3d|%-4s|%5.1f|%x|%0:d%%|%1:.1s", -7, "Ян", 2.26, -1), "-007|Ян  |  2.3|FFFFFFFF|-7%|Я");
  EXPECT_THROW(Format("%s", 1), EConvertError);
  EXPECT_THROW(Format("%d %d", 1), EConvertError);
  EXPECT_THROW(Format("%n", 1), EConvertError);
  EXPECT_THROW(Format("100%", 1), EConvertError);
}

TEST(TextEncoding, FollowsTheMark) {
  using namespace std::string_view_literals;
  for (const std::string_view bytes :
       {"a\xDF"sv, "\xEF\xBB\xBF\x61\xD0\xAF"sv, "\xFF\xFE\x61\0\x2F\x04"sv, "\xFE\xFF\0a\x04\x2F"sv}) {
    EXPECT_EQ(DecodeText(bytes), "aЯ");
    // Encoding must restore the exact bytes, with the mark where there was one.
    EXPECT_EQ(EncodeText("aЯ", DetectTextEncoding(bytes)), bytes);
  }
}

// The day numbers are Python's: (datetime(...) - datetime(1899, 12, 30)).days.
TEST(DateTime, CountsDaysAndRoundsToTheMillisecond) {
  EXPECT_EQ(TryEncodeDate(1970, 1, 1), 25569);
  EXPECT_EQ(TryEncodeDate(2000, 2, 29), 36585);
  // 1900 is divisible by 100 but not by 400, so it has no 29 February.
  EXPECT_EQ(TryEncodeDate(1900, 2, 29), std::nullopt);
  // For a negative value the fraction still counts forward from midnight: -1.25 is one day before
  // the base date, at 06:00. The second value lies about 9 microseconds before midnight and rounds
  // into the next day. Values out of range are held at the first or last moment that can be
  // written.
  const std::pair<TDateTime, const char*> cases[] = {{36585.5 + 0.007 / kSecondsPerDay, "2000-02-29T12:00:00.007"},
                                                     {36585.9999999999, "2000-03-01T00:00:00.000"},
                                                     {-1.25, "1899-12-29T06:00:00.000"},
                                                     {1e300, "9999-12-31T23:59:59.999"},
                                                     {-1e300, "0001-01-01T00:00:00.000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatDateTime("yyyy-mm-ddThh:nn:ss.zzz", value), text);
}

}  // namespace
}  // namespace zav
