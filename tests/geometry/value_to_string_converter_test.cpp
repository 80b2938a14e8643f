/*
 * Compares the texts made for distances, areas, speeds, sizes and coordinates with literal
 * expectations. InFormat builds a converter for a format code, and the tables pair what it returns
 * with the wanted text. The tables concentrate on the limits where the unit changes and on the
 * last digit, where rounding shows.
 */
#include "geometry/value_to_string_converter.h"

#include "geometry_support.h"

namespace zav::test {
namespace {

// Every kind of value in the format of that code.
Ref<IValueToStringConverter> InFormat(int code) {
  // The one code fills all the format arguments, so the same number can mean a different layout
  // for each kind of value. The comma is the decimal separator seen in the expected texts.
  return MakeRef<TValueToStringConverter>(code, true, code, code, ",");
}

TEST(ValueTexts, ChooseTheUnitBySize) {
  // The limits belong to the smaller unit: 1000 m and 1024 kB stay as they are, and 1025 kB
  // becomes 1,0 MB. 1999.999 m has to carry into the kilometres, or it would read "1 km 1000,00
  // m". Format 1 drops the decimals of an area above 100 m2.
  const std::pair<std::string, const char*> cases[] = {{InFormat(0)->DistConvert(1000), "1000,00 m"},
                                                       {InFormat(0)->DistConvert(1234.5), "1 km 234,50 m"},
                                                       {InFormat(0)->DistConvert(1999.999), "2 km 0,00 m"},
                                                       {InFormat(1)->DistConvert(9999.99), "9999,99 m"},
                                                       {InFormat(1)->DistPerPixelConvert(10000), "10,00 km/pixel"},
                                                       {InFormat(0)->DistConvert(kNaN), "NAN"},
                                                       {InFormat(9)->DistConvert(5), ""},
                                                       {InFormat(0)->DataSizeConvert(1024), "1024,0 kB"},
                                                       {InFormat(0)->DataSizeConvert(1025), "1,0 MB"},
                                                       {InFormat(0)->AreaConvert(2.5e6), "2,50 km2"},
                                                       {InFormat(1)->AreaConvert(100), "100,00 m2"},
                                                       {InFormat(1)->AreaConvert(101), "101 m2"},
                                                       {InFormat(3)->AreaConvert(12345), "1,2345 ha"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// Exact halves, as every number text rounds them.
TEST(ValueTexts, RoundHalvesAwayFromZero) {
  // 0.125 is exact in binary, so it is a true half and goes up to 0,13. 1000.015 is not: what is
  // left after taking off the kilometre is slightly below 0.015 and gives 0,01. The same holds for
  // 1999.995. 2e16 m needs a kilometre count far beyond 32 bits.
  const std::pair<std::string, const char*> cases[] = {{InFormat(0)->DistConvert(0.125), "0,13 m"},
                                                       {InFormat(0)->DistConvert(1000.125), "1 km 0,13 m"},
                                                       {InFormat(0)->DistConvert(1000.015), "1 km 0,01 m"},
                                                       {InFormat(0)->DistConvert(1999.995), "1 km 999,99 m"},
                                                       {InFormat(0)->DistConvert(2e16), "20000000000000 km 0,00 m"},
                                                       {InFormat(1)->DistConvert(12345), "12,35 km"},
                                                       {InFormat(0)->SpeedConvert(12.25), "12,3 km/h"},
                                                       {InFormat(0)->AltitudeConvert(-0.25), "-0,3 m"},
                                                       {InFormat(0)->DataSizeConvert(0.25), "0,3 kB"},
                                                       {InFormat(1)->AreaConvert(0.125), "0,13 m2"},
                                                       {InFormat(2)->LatConvert(-0.0078125, false), "S0,007813°"}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(ValueTexts, WriteCoordinatesInEveryForm) {
  // Seconds are cut, not rounded: -10.9999999 has 59.99964 seconds and shows 59,99, which keeps
  // "60,00" out of the text. With cut_zeros, trailing parts that are zero vanish, seconds first
  // and then minutes. The sign becomes a letter in some formats and stays a minus in others.
  const std::tuple<int, double, bool, const char*> cases[] = {{0, 55.5, false, "N55°30'00,00\""},
                                                              {0, 55.5, true, "N55°30'"},
                                                              {0, 55, true, "N55°"},
                                                              {0, -10.9999999, false, "S10°59'59,99\""},
                                                              {1, 0, false, "0°00,0000'"},
                                                              {4, -37.25, true, "-37°15'"},
                                                              {5, 10.5, true, "10,5°"},
                                                              {5, 10, true, "10°"},
                                                              {6, 10, false, "-"}};
  for (const auto& [format, degrees, cut_zeros, expected] : cases) {
    EXPECT_EQ(InFormat(format)->LatConvert(degrees, cut_zeros), expected);
  }
  // The point holds longitude first, but the text starts with the latitude.
  EXPECT_EQ(InFormat(2)->LonLatConvert({-37.5, 55.75}), "N55,750000° W37,500000°");
}

}  // namespace
}  // namespace zav::test
