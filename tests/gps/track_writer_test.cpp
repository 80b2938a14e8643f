/*
 * Feeds points and raw data to the track writer and compares the files it leaves in a temporary
 * folder. A test sets params_ and gpx_ first, then starts the writer, feeds it and closes the
 * streams before it reads a log. The fake clock stands still, so logs started in one test share a
 * time stamp and differ only in their suffixes.
 */
#include "gps/tracks/track_writer.h"

#include "support/expect.h"
#include "support/fake_clock.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Key;

constexpr uint32_t kPlt = LogKindBit(GpsLogKind::kPlt);
constexpr uint32_t kGpx = LogKindBit(GpsLogKind::kGpx);
constexpr uint32_t kNmea = LogKindBit(GpsLogKind::kNmea);

// The latitude is a hair beyond -33 and must be written as -33. 41515.25 is 06:00 on 29 August
// 2013, and 36 km/h becomes 10 m/s in GPX. Fields without data must leave no element in the log.
TKYRGPS_TRACK_SAVER_POINT Point(double altitude = 100) {
  TGPSPositionRecord fix{.PositionLon = 30.5, .PositionLat = -33.000000004, .Altitude = altitude, .PositionOK = true};
  fix.SetDateTime(41515.25);
  fix.GeoidHeight = fix.HDOP = fix.VDOP = fix.PDOP = kNoDataDouble;
  fix.Speed_KMH = 36;
  fix.NavMode = 'D';
  fix.DGPS_Station_ID = -1;
  return {fix};
}

class TrackWriter : public testing::Test {
 protected:
  // Configure takes the settings as they stand at this call, so later changes to params_ or gpx_
  // need another Start.
  void Start(uint32_t kinds) {
    ASSERT_TRUE(writer_.Configure(params_, gpx_));
    ASSERT_TRUE(writer_.Start(kinds, false));
  }
  std::string Log(const std::string& ending) { return folder_.Read("2023.03.15_12-00-00" + ending); }

  // The order matters: params_ takes its path from folder_, and writer_ comes last so that it is
  // destroyed while the clock, folder and files still exist.
  test::FakeClock clock_;
  test::TempFolder folder_;
  test::FaultyFiles files_;
  std::string states_;
  TKYRGPS_TRACK_WRITER_PARAMS params_{folder_.Path()};
  GpxSetup gpx_{{.speed = true, .timeshift = true, .zavx = true}};
  Tkyrgps_track_writer writer_;
};

TEST_F(TrackWriter, WritesPltSegments) {
  // The NMEA log gets no raw data here, so it must leave no file behind.
  Start(kPlt | kNmea);
  // The third field is 1 where a segment starts. The empty point breaks the line, so the last
  // point has 1 again. 100 m is written as 328.084 feet, and a missing altitude as -777.
  for (const auto& point : {Point(), Point(kNoDataDouble), {}, Point()}) writer_.SavePoint(point);
  writer_.CloseStreams();
  EXPECT_THAT(folder_.Contents(), ElementsAre(Key("2023.03.15_12-00-00.plt")));
  EXPECT_THAT(Log(".plt"), EndsWith(",1,0,2,8421376\r\n0\r\n"
                                    "-33,30.5,1,328.084,41515.25,29.08.2013,06:00:00\r\n"
                                    "-33,30.5,0,-777,41515.25,29.08.2013,06:00:00\r\n"
                                    "-33,30.5,1,328.084,41515.25,29.08.2013,06:00:00\r\n"));
}

TEST_F(TrackWriter, WritesGpxTracksWithEscapedTexts) {
  gpx_.optional_parts.set(static_cast<size_t>(GpxPart::kTrackSrc));
  // Answers for two parts and throws for the others, which must not spoil the log. The control
  // character \1 has no place in XML and is dropped, while the other special characters are
  // escaped.
  gpx_.callback = [](GpxPart part, const TKYRGPS_TRACK_SAVER_POINT&) -> TKYRGPS_TRACK_SAVER_REQUEST {
    if (part == GpxPart::kTrackSrc || part == GpxPart::kCreator) return {"<Я&\"\1>"};
    throw Exception("no answer");
  };
  Start(kGpx);
  for (const auto& point : {Point(), {}, {}, Point()}) writer_.SavePoint(point);
  // Does not break the segment: the next point follows in the same one and carries the timeshift
  // element. The empty points before it are what ended the first track.
  writer_.NoteTimeChange();
  writer_.SavePoint(Point());
  writer_.CloseStreams();

  const std::string gpx = Log(".gpx");
  EXPECT_THAT(gpx, HasSubstr("creator=\"&lt;Я&amp;&quot;&gt;\"\r\n"));
  EXPECT_THAT(
      gpx,
      HasSubstr("</extensions>\r\n</trkpt>\r\n</trkseg>\r\n</trk>\r\n<trk>\r\n<name>2023-03-15T12:00:00Z</name>\r\n"
                "<src>&lt;Я&amp;&quot;&gt;</src>\r\n<number>2</number>\r\n"));
  EXPECT_THAT(gpx,
              EndsWith("</zavx:vspeed_ms>\r\n</extensions>\r\n</trkpt>\r\n"
                       "<trkpt lat=\"-33\" lon=\"30.5\">\r\n<ele>100</ele>\r\n<time>2013-08-29T06:00:00Z</time>\r\n"
                       "<fix>dgps</fix>\r\n<ageofdgpsdata>0</ageofdgpsdata>\r\n<speed>10</speed>\r\n<extensions>\r\n"
                       "<zavx:course>0</zavx:course>\r\n<zavx:speed_kmh>36</zavx:speed_kmh>\r\n"
                       "<zavx:vspeed_ms>0</zavx:vspeed_ms>\r\n<zavx:timeshift>0</zavx:timeshift>\r\n"
                       "</extensions>\r\n</trkpt>\r\n</trkseg>\r\n</trk>\r\n</gpx>\r\n"));
}

TEST_F(TrackWriter, RotatesAndReopensWithoutReplacingAFile) {
  // One point for a GPX file and three bytes for an NMEA file; 0 sets no limit. A piece is never
  // split: "ab" is below three bytes, so "cd" still joins it, and "e" goes to the next file.
  params_.point_limits = {0, 1, 0, 0};
  params_.byte_limits = {0, 0, 3, 0};
  Start(kNmea | kGpx);
  for (const char* text : {"ab", "cd", "e"}) writer_.SaveRawData(text);
  for (const auto& point : {Point(), Point()}) writer_.SavePoint(point);
  writer_.CloseStreams();
  Start(kNmea);
  writer_.SaveRawData("f");
  writer_.CloseStreams();
  EXPECT_THAT((std::array{Log(".nmea"), Log("_1.nmea"), Log("_2.nmea")}), ElementsAre("abcd", "e", "f"));
  EXPECT_EQ(Log(".gpx"), Log("_1.gpx"));
  EXPECT_THAT(Log(".gpx"), EndsWith("</gpx>\r\n"));
  EXPECT_EQ(folder_.Contents().size(), 5U);
}

TEST_F(TrackWriter, GoesThroughItsStates) {
  params_.on_state = [this](TrackWriterState state) { states_ += std::to_string(static_cast<int>(state)); };
  writer_.Configure(params_, gpx_);
  EXPECT_TRUE(writer_.Start(kNmea, true));
  writer_.SaveRawData("armed");
  EXPECT_TRUE(writer_.SetPaused(false));
  // Refused while a log is being written, and without harm to it: "writing" still arrives below.
  EXPECT_FALSE(writer_.Start(kNmea, false));
  writer_.SaveRawData("writing");
  EXPECT_TRUE(writer_.SetPaused(true));
  writer_.SaveRawData("paused");
  writer_.CloseStreams();
  EXPECT_FALSE(writer_.Start(kNmea, true));
  // Emptied here, so that the check at the end sees only the states of the failed start.
  EXPECT_EQ(std::exchange(states_, {}), "05612345656");
  EXPECT_EQ(Log(".nmea"), "writing");

  files_.fail_create = true;
  EXPECT_THROW(writer_.Start(kNmea, false), platform::SystemError);
  EXPECT_EQ(states_, "56256");
}

TEST_F(TrackWriter, KeepsWhatWasWrittenBeforeTheDiskFilled) {
  Start(kNmea);
  // "abc" takes three of the five bytes, so only "de" of the next piece fits.
  files_.space_left = 5;
  for (const char* text : {"abc", "def"}) writer_.SaveRawData(text);
  files_.space_left = 100;
  // There is room again, but the log has ended with the failed write; going on would leave a gap
  // in it.
  writer_.SaveRawData("ghi");
  writer_.CloseStreams();
  EXPECT_EQ(Log(".nmea"), "abcde");
}

}  // namespace
}  // namespace zav
