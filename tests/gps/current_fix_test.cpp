/*
 * Drives a CurrentFix with parsed NMEA sentences, Garmin records and replayed satellite texts, and
 * looks at what it publishes. Apply gathers changes into the fix, and Publish turns them into a
 * position object that later changes must leave alone. After is the way in for NMEA: it parses the
 * bodies and publishes once at the end. The last test stands apart and checks the caption made
 * from a device's unit information.
 */
#include "gps/current_fix.h"

#include <gmock/gmock.h>

#include "gps/devices/unit_info.h"
#include "gps/nmea/parser.h"

namespace zav {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;

class Fix : public testing::Test {
 protected:
  Ref<IGPSPosition> After(std::initializer_list<std::string> bodies) {
    const auto apply = [this](const auto& record) { fix_.Apply(record); };
    // One generic handler takes the five kinds of record that the callbacks differ in, and three
    // callbacks stay unset. The parser is new for every call, so only fix_ carries anything over
    // from one call to the next.
    Tkyrgps_parser_nmea parser({apply, apply, apply, apply, apply, nullptr, nullptr, nullptr});
    for (const std::string& body : bodies) parser.ParseSentence(body + "*");
    return fix_.Publish();
  }

  // Must stay above fix_, which is constructed from it.
  const Ref<IGPSPositionFactory> factory_ = MakeRef<TGPSPositionFactory>();
  CurrentFix fix_{factory_};
};

TEST_F(Fix, PublishesOnlyChangesAndNeverAltersWhatItPublished) {
  EXPECT_FALSE(fix_.Publish());
  const std::string rmc = "GPRMC,120000,A,4830,N,01115,W,10,90,290813,,,A";
  const auto first = After({"GPGSA,A,3,17,,,,,,,,,,,,2,1,3", "GPGSV,1,1,2,17,45,270,42,5,,,", rmc});
  // Neither the repeated RMC nor the QZGSA with its other values counts as a change, so the same
  // position object comes back.
  EXPECT_EQ(After({rmc, "QZGSA,A,1,3,,,,,,,,,,,,9,9,9"}), first);
  const TGPSPositionRecord& record = first->GetPosParams();
  // 4830 is 48 degrees 30 minutes, hence 48.5; 01115 W gives -11.25. 10 knots are 18.52 km/h, and
  // noon on 29 August 2013 is day 41515 plus 0.5.
  EXPECT_THAT((std::array{record.PositionLat, record.PositionLon, record.Speed_KMH, record.UTCDate + record.UTCTime}),
              ElementsAre(48.5, -11.25, DoubleEq(18.52), 41515.5));
  EXPECT_EQ(fix_.AsLogPoint(0).sats_info, "GP,1100002A0200002D010E,0500FFFF0000FFFFFFFF,41");

  // The GSA moves the fix from satellite 17 to 5, and the GGA lacks a latitude, which makes the
  // position invalid. The object published first still shows 17 in the fix.
  const auto second = After({"GPGSA,A,3,5,,,,,,,,,,,,2,1,3", "GPGGA,120001,,,01115,W,2"});
  EXPECT_TRUE(first->GetSatellites()->GetAllSatelliteParams(0, "GP")->in_fix);
  EXPECT_FALSE(second->GetSatellites()->GetAllSatelliteParams(0, "GP")->in_fix);
  EXPECT_FALSE(second->GetPosParams().PositionOK);
  EXPECT_EQ(second->GetPosParams().NavMode, 'A');

  fix_.Clear();
  EXPECT_FALSE(GPSPositionRecordIsSet(fix_.Publish()->GetPosParams()));
  // The factory's empty list must not have picked up satellites from the fix.
  EXPECT_EQ(factory_->GetSatellitesInViewEmpty()->GetCountForAllTalkerIDs(true), 0);
}

TEST_F(Fix, ConvertsAGarminPosition) {
  fix_.Apply(GarminPosition{100, 6, 4, 2, 5, 43216, 0, 0, -3, 0, 4, -20, 16, 7000});
  const TGPSPositionRecord record = fix_.Publish()->GetPosParams();
  // The height is 100 + (-20) = 80. The speed includes the climb: the velocities -3, 0 and 4 make
  // 5 m/s, or 18 km/h. The time is (43216 - 16) / 86400 = 0.5 of a day, 16 being the leap seconds.
  EXPECT_THAT(
      (std::array{record.Altitude, record.GeoidHeight, record.HDOP, record.Heading, record.Speed_KMH, record.UTCTime}),
      ElementsAre(80, 20, 2, DoubleEq(-90), DoubleEq(18), 0.5));
  EXPECT_THAT((std::array<int, 3>{record.FixDimension, record.FixStatus, record.NavMode}), ElementsAre(3, 2, 'D'));
}

TEST_F(Fix, KeepsGarminSatellitesAfterAGap) {
  // Number 255 marks an unused slot and is skipped, so satellite 9 moves up to index 1. Status 5
  // counts as in the fix, status 1 does not.
  fix_.Apply(GarminSatellites{{{7, 3200, 10, 20, 1}, {255, -100, 0, 0, 0}, {9, 2560, 30, 40, 5}}});
  const auto view = fix_.Publish()->GetSatellites();
  ASSERT_EQ(view->GetCount("GP"), 2);
  EXPECT_EQ(view->GetFixCount("GP"), 1);
  EXPECT_EQ(view->GetAllSatelliteParams(1, "GP")->base, (TGPSSatelliteBaseParams{9, 40, 2, 5}));
  EXPECT_TRUE(view->GetAllSatelliteParams(1, "GP")->in_fix);
}

TEST_F(Fix, ReplaysSatellitesWithoutLeftovers) {
  const std::pair<std::string, std::string> cases[] = {
      {"GP,1100002A0200002D010E,0500FFFF0000FFFFFFFF,GL,4100002A0100002D010E,41", ""},
      {"0600002A0200002D010E,gl,4200002A01,4300002A0100002D010E,44", "GL,4300002A0100002D010E,44"}};
  for (const auto& [text, cleaned] : cases) {
    TKYRGPS_REPLAY_RECORD record;
    ReadSatsInfo(text, record);
    fix_.Apply(record);
    EXPECT_EQ(fix_.AsLogPoint(0).sats_info, cleaned.empty() ? text : cleaned);
  }
  std::string talker;
  const auto view = fix_.Publish()->GetSatellites();
  // The string is both cursor and result: each call goes on from the system named in it.
  EXPECT_TRUE(view->EnumerateTalkerID(talker));
  EXPECT_EQ(talker, "GL");
  EXPECT_FALSE(view->EnumerateTalkerID(talker));
}

TEST_F(Fix, PublishesAtMost32SatellitesOfASystem) {
  // The sentence claims 40 satellites but describes one. The count is capped at 32: index 31
  // exists without data, and index 32 is out of range.
  const auto view = After({"GPGSV,1,1,40,1,1,1,1"})->GetSatellites();
  EXPECT_EQ(view->GetCountForAllTalkerIDs(false), 32);
  EXPECT_FALSE(view->GetAllSatelliteParams(31, ""));
  EXPECT_THROW(view->GetItem(32, "GP"), EListError);
}

TEST(DeviceCaption, NamesPortModelAndDatum) {
  using enum unit_info::Index;
  TKYRGPS_UNIT_INFO info;
  EXPECT_EQ(GetDeviceCaption(info), "");
  info[kDevicePath] = R"(\\.\COM3)";
  info[kSoftwareVersion] = "2";
  info[kModelSimple] = "GPS 18";
  EXPECT_EQ(GetDeviceCaption(info), "COM3: GPS 18");
  // A path this long is no port name, so the caption says USB.
  info[kDevicePath] = std::string(17, 'x');
  info[kDatumIndex] = "100";
  EXPECT_EQ(GetDeviceCaption(info), "USB: GPS 18; Datum:100");
}

}  // namespace
}  // namespace zav
