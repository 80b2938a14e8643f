/*
 * Checks how GPS values pass between text and numbers: doubles are written, ISO times are read and
 * written back in UTC, and PLT lines and KML coordinate triples are read. The tests share no state
 * and mostly run a table of inputs with their expected results. Where a parser returns an
 * optional, value() throws on a refused text, so the test fails there.
 */
#include "xml/gps_text.h"

#include <gmock/gmock.h>

#include "xml/gps_records.h"

namespace zav {
namespace {

TEST(GpsText, FormatsNumbersWithoutNeedlessZeros) {
  // Halves round away from zero, so 0.125 gives 0.13 and -0.125 gives -0.13. A value that rounds
  // to zero loses its sign, and 100 keeps the zeros before its decimal point.
  const std::tuple<double, int, const char*> cases[] = {{0, 8, "0"},      {-0.5, 2, "-0.5"},      {100, 0, "100"},
                                                        {100, 2, "100"},  {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},
                                                        {-0.001, 2, "0"}, {kNoDataSingle, 2, "#"}};
  for (const auto& [value, decimals, text] : cases) EXPECT_EQ(FormatDouble(value, decimals), text);
}

TEST(GpsText, ReadsAndWritesIsoTimes) {
  // The offset is subtracted: 22:50:30 at -0230 becomes 01:20:30 of the next day. Fractions are
  // cut to milliseconds, not rounded, and the one-digit offset +3 is ignored.
  const std::pair<const char*, const char*> cases[] = {{"2013-08-29T10:20:30Z", "2013-08-29T10:20:30Z"},
                                                       {"2013/8/29T10-20-30,25", "2013-08-29T10:20:30.25Z"},
                                                       {"2013-08-29T10:20:30.1239+03", "2013-08-29T07:20:30.123Z"},
                                                       {"2013-08-29T01:20:30+04:00", "2013-08-28T21:20:30Z"},
                                                       {"2013-08-29T22:50:30-0230", "2013-08-30T01:20:30Z"},
                                                       {"2013-08-29T10:20:30+3", "2013-08-29T10:20:30Z"}};
  for (const auto& [text, written] : cases) EXPECT_EQ(FormatIsoTime(ParseIsoTime(text).value(), true), written);
  for (const char* bad : {"2049-01-01T00:00:00", "2013-13-01T00:00:00", "2013-02-30T00:00:00", "2013-01/01T00:00:00",
                          "2013.01.01T00:00:00", "2013-01-01T24:00:00", "2013-01-01", ""}) {
    EXPECT_FALSE(ParseIsoTime(bad)) << bad;
  }
}

TEST(GpsText, ReadsPltLinesAndKmlTriples) {
  const CoordinateRecord line = ParsePltLine(" 60.25, 30.5, 1, -777,41515.5,,").value();
  EXPECT_TRUE(line.position_valid && line.new_segment && !line.altitude);
  EXPECT_EQ(line.latitude, 60.25);
  EXPECT_EQ(line.time, 41515.5);
  EXPECT_FALSE(ParsePltLine("x,30.5,0,1,,,").value().position_valid);
  // Six fields are too few for ParsePltLine, while ReadPltLine takes even two and reports the
  // count.
  EXPECT_FALSE(ParsePltLine("60,30,0,1,2,3"));
  EXPECT_EQ(ReadPltLine("60,30").field_count, 2);
  EXPECT_TRUE(ReadPltLine("60,30").point.position_valid);

  // The literal is split because the hex escape would otherwise swallow the digits 30 after it.
  EXPECT_EQ(ParseCoordinateTriple("\n\xC2\xA0"
                                  "30.5,60.25")
                .value()
                .latitude,
            60.25);
  EXPECT_EQ(ParseCoordinateTriple("30.5,60.25,7").value().altitude, 7);
  EXPECT_FALSE(ParseCoordinateTriple("30.5"));
}

TEST(GpsText, KnowsThePltMarkOfNoAltitudeInAnyNotation) {
  // The mark is matched by its numeric value, so -7.77e2 means no altitude and -777.01 is a real
  // one.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"1,2,0,-777,,,", std::nullopt},
      {"1,2,0, -777,,,", std::nullopt},
      {"1,2,0,-777.0,,,", std::nullopt},
      {"1,2,0,-777.00 ,,,", std::nullopt},
      {"1,2,0,-7.77e2,,,", std::nullopt},
      {"1,2,0,-777.01,,,", -777.01},
      {"1,2,0,777,,,", 777},
      // Lines that GPSBabel 1.8.0 wrote ("-o ozi") for a point without elevation, and for one at -236.8 m.
      {"55.500000,37.500000,1,-777.0,41515.4309028,,", std::nullopt},
      {"-1.250000,-2.500000,0,-776.9,,,", -776.9},
  };
  for (const auto& [line, altitude] : cases) {
    EXPECT_EQ(ParsePltLine(line).value().altitude, altitude) << line;
    EXPECT_EQ(ReadPltLine(line).point.altitude, altitude) << line;
  }
}

}  // namespace
}  // namespace zav
