/*
 * Checks how NMEA text becomes records, from the raw stream up: cutting it into sentences, testing
 * checksums, reading fields, and parsing whole sentences into typed records. The parser remembers
 * earlier sentences, so the GSA and GSV tests feed it a series in which the order matters. Most
 * tests run tables of good and malformed input and compare the results with values for "no data".
 */
#include <gmock/gmock.h>

#include "gps/devices/proprietary.h"
#include "gps/nmea/parser.h"
#include "gps/nmea/sentence.h"
#include "support/fake_clock.h"

namespace zav {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Collects what one handler receives. A single parser takes all the sentences, so what it
// remembers from one affects the next.
template <class Record>
std::vector<Record> Parse(std::function<void(const Record&)> NmeaHandlers::*handler,
                          std::initializer_list<const char*> sentences) {
  std::vector<Record> records;
  NmeaHandlers handlers;
  handlers.*handler = [&](const Record& record) { records.push_back(record); };
  Tkyrgps_parser_nmea parser(handlers);
  for (const char* sentence : sentences) parser.ParseSentence(sentence);
  return records;
}

NmeaFields Fields(std::string_view data) {
  NmeaFields fields;
  fields.Assign(data);
  return fields;
}

TEST(Nmea, AcceptsOnlySoundChecksums) {
  // A lone J is its own checksum, 0x4A, and small hex digits will do. A star with nothing after it
  // passes, and so does a sentence with neither star nor line end; with a line end the star is
  // required. An empty body fails even with its matching 00.
  const std::pair<const char*, bool> cases[] = {
      {"CCGPQ,RMC*36\r\n", true}, {"J*4a", true},          {"CCGPQ,RMC*", true},
      {"PGRMT,x", true},          {"CCGPQ,RMC*37", false}, {"CCGPQ,RMC*36x", false},
      {"CCGPQ,RMC\r\n", false},   {"*00", false},          {"\r\n", false}};
  for (const auto& [sentence, accepted] : cases) EXPECT_EQ(CheckSentence(sentence).has_value(), accepted) << sentence;
  EXPECT_EQ(BuildSentence(BuildQueryBody("CC", "GP", "RMC")), "$CCGPQ,RMC*36\r\n");
}

TEST(Nmea, ReadsCoordinatesAndTimes) {
  // The last two digits before the point begin the minutes: 4807.5 is 48 + 7.5 / 60 = 48.125.
  // South and west are negative. Too few digits give no value.
  const std::pair<const char*, std::optional<double>> coordinates[] = {
      {"4807.5,N", 48.125}, {"12315,W", -123.25}, {"0030.,S", -0.5}, {"07.0,N", {}},
      {"123,E", {}},        {"4x07.5,N", {}},     {",", {}}};
  for (const auto& [text, degrees] : coordinates)
    EXPECT_EQ(NmeaCoordToDegrees(Fields(text).Coordinate(0)), degrees) << text;

  // 0xFFFF milliseconds mark a time that could not be read. Digits past the third are cut off, not
  // rounded.
  const std::pair<const char*, int> times[] = {{"123519", 0},        {"123519.", 0},    {"123519.5", 500},
                                               {"123519.1234", 123}, {"12351", 0xFFFF}, {"12351.9", 0xFFFF},
                                               {"12x519", 0xFFFF}};
  for (const auto& [text, milliseconds] : times) EXPECT_EQ(Fields(text).Time(0).milliseconds, milliseconds) << text;
  // These have the right number of digits, but there is no hour 25 and no 31 February, so the
  // conversion refuses them.
  EXPECT_FALSE(NmeaTimeToValue(Fields("256161").Time(0)));
  EXPECT_FALSE(NmeaDateToValue(Fields("310213").Date(0)));

  const test::FakeClock in_2023;
  // The century is chosen around the clock's year: in 2023, 73 is 50 years back, and 72 is 49
  // years ahead.
  EXPECT_EQ(WidenTwoDigitYear(73), 1973);
  EXPECT_EQ(WidenTwoDigitYear(72), 2072);
}

TEST(Nmea, MarksEmptyFields) {
  // The HDOP of 1e99 does not fit a float and counts as missing, like the empty fields.
  const auto gga = Parse(&NmeaHandlers::gga, {"GPGGA,123519,4807.038,N,01131.000,E,,08,1e99,545.4,M,,M,,*"}).at(0);
  EXPECT_EQ(gga.altitude, 545.4F);
  EXPECT_EQ(gga.satellites_used, 8);
  EXPECT_EQ(gga.quality, 255);
  EXPECT_EQ(gga.hdop, kNoDataSingle);
  EXPECT_EQ(gga.geoid_separation, kNoDataSingle);
  EXPECT_EQ(gga.differential_station, -1);
}

TEST(Nmea, TellsTheSystemsOfGsaApart) {
  // GN does not name a system. Empty sentences in a row are taken as GP, then GL, then unknown,
  // while satellite 70 tells GL by its number. The last has 14 places instead of the usual 12, so
  // the three dilutions must be found after them.
  const auto records = Parse(&NmeaHandlers::gsa, {"GNGSA,A,1,,,,,,,,,,,,,,,*", "GNGSA,A,1,,,,,,,,,,,,,,,*",
                                                  "GNGSA,A,1,,,,,,,,,,,,,,,*", "GNGSA,A,3,70,,,,,,,,,,,,,,*",
                                                  "QZGSA,A*", "GNGSA,A,3,,2,3,4,5,6,7,8,9,10,11,12,13,14,2.5,1.5,2*"});
  std::vector<std::string_view> talkers;
  for (const auto& gsa : records) talkers.push_back(gsa.effective_talker.Text());
  EXPECT_THAT(talkers, ElementsAre("GP", "GL", "", "GL", "QZ", "GP"));
  const TKYRGPS_NMEA_GSA& last = records.back();
  // The empty first place counts as a place but not as a satellite: 14 against 13.
  EXPECT_EQ(last.satellites.FixCount, 14);
  EXPECT_EQ(last.satellites.CountSatellites(), 13);
  EXPECT_TRUE(last.satellites.Contains(14));
  EXPECT_FALSE(last.satellites.Contains(255));
  EXPECT_THAT((std::array{last.pdop, last.hdop, last.vdop}), ElementsAre(2.5F, 1.5F, 2.0F));
}

TEST(Nmea, DropsRepeatedGsvMessagesButNoWholeCycle) {
  std::vector<std::pair<int, int>> seen;
  // Satellite 9 repeats message 1 of 2 and is dropped. The GL sentences between do not disturb the
  // GP cycle, whose message 2 goes on at index 2. A cycle of one message may follow itself, so 66
  // is kept.
  for (const auto& gsv :
       Parse(&NmeaHandlers::gsv, {"GPGSV,2,1,3,1,1,1,1,2,1,1,1*", "GPGSV,2,1,3,9,1,1,1*", "GLGSV,1,1,1,65,1,1,1*",
                                  "GPGSV,2,2,3,3,1,1,1*", "GLGSV,1,1,1,66,1,1,1*", "GPGSV,2,1,3,4,1,1,1*"})) {
    seen.emplace_back(gsv.index, gsv.prn);
  }
  EXPECT_THAT(seen, ElementsAre(Pair(0, 1), Pair(1, 2), Pair(0, 65), Pair(2, 3), Pair(0, 66), Pair(0, 4)));
}

// As the satellites in view go from four to five and back, a cycle of one message and one of two take turns.
TEST(Nmea, TakesACycleOfAnotherLengthForNoRepeat) {
  std::vector<std::pair<int, int>> seen;
  for (const auto& gsv :
       Parse(&NmeaHandlers::gsv,
             {"GPGSV,1,1,4,1,1,1,1*", "GPGSV,2,1,5,2,1,1,1*", "GPGSV,2,2,5,3,1,1,1*", "GPGSV,1,1,4,4,1,1,1*",
              "GPGSV,2,1,5,5,1,1,1*", "GPGSV,2,1,5,6,1,1,1*", "GPGSV,3,1,9,7,1,1,1*"})) {
    seen.emplace_back(gsv.index, gsv.prn);
  }
  EXPECT_THAT(seen, ElementsAre(Pair(0, 1), Pair(0, 2), Pair(1, 3), Pair(0, 4), Pair(0, 5), Pair(0, 7)));
}

TEST(Nmea, CutsAStreamWhereverItIsSplit) {
  // A sentence may lack its dollar sign at the start of the stream, or be ended by the next dollar
  // sign. The long run of x and the unfinished F must not come out.
  const std::string stream = "A*1\r\n$B*2\r\n$C*3$D*4\r\r\n$" + std::string(10000, 'x') + "\r\n$E*5\n$F";
  for (const size_t piece : {size_t{1}, size_t{3}, size_t{4096}, stream.size()}) {
    // One cutter for all the pieces, as it has to keep the unfinished text from one Feed to the
    // next.
    SentenceCutter cutter;
    std::vector<std::string> cut;
    for (size_t at = 0; at < stream.size(); at += piece) {
      cutter.Feed(std::string_view(stream).substr(at, piece), [&](std::string_view text) { cut.emplace_back(text); });
    }
    EXPECT_THAT(cut, ElementsAre("A*1", "B*2", "C*3", "D*4", "E*5")) << piece;
  }
}

TEST(Nmea, ReadsWhatMakersTellOfTheReceiver) {
  using enum unit_info::Index;
  const auto texts = [](const char* maker, const char* sub_id, const char* data) {
    return ReadProprietarySentence(maker, sub_id, Fields(data)).texts;
  };
  // Keys match whatever their case, and the x without a key is passed over.
  EXPECT_THAT(texts("SRF", "TXT", "version2: B,Version:A,x"),
              ElementsAre(Pair(kFirmwareVersion, "B"), Pair(kChipsetVersion, "A")));
  // The outer spaces go, but the comma belongs to the name and does not split it.
  EXPECT_THAT(texts("GRM", "M", " WGS,84 "), ElementsAre(Pair(kDatumName, "WGS,84")));
  EXPECT_THAT(texts("DME", "", "4,2,h"), ElementsAre(Pair(kHardwareVersion, "h")));
  // Day, month and year are turned round into year, month and day.
  EXPECT_THAT(texts("XEM", "Rvr", "N,n,1,2,3,05,06,2007"), testing::Contains(Pair(kSoftwareRelease, "2007/06/05")));
  EXPECT_THAT(texts("EMT", "", "101,a"), ElementsAre());
}

}  // namespace
}  // namespace zav
