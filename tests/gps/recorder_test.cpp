/*
 * Tests the recorder by itself: how it stores points and breaks, what it counts into distances and
 * speeds, and how a track survives saving and loading. Points go in through AddPoint and are read
 * back newest first. Each test has its own folder, and the last one makes file access fail.
 */
#include "gps_stack.h"
#include "support/expect.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"
#include "vector/streams/point_pools.h"

namespace zav {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Recorder : public testing::Test {
 protected:
  void Add(double lon, double lat, double speed = 0, bool live = true) {
    recorder_->AddPoint(TGPSPositionFactory::BuildPosition(
        {.PositionLon = lon, .PositionLat = lat, .Speed_KMH = speed, .PositionOK = true, .AllowCalcStats = live},
        nullptr));
  }

  // Longitudes, newest first; -1 for a break.
  static std::vector<double> Last(const IGPSRecorder& recorder, int count) {
    std::vector<double> found;
    for (const auto points = recorder.LastPoints(count); const auto point = points->Next();) {
      // NaN would not equal itself in the comparisons, so a break is shown as -1.
      found.push_back(std::isnan(point->Point.X) ? -1 : point->Point.X);
    }
    return found;
  }

  test::TempFolder folder_;
  const Ref<TGPSRecorder> recorder_ = test::MakeRecorder(folder_.Path("GpsInfo.ini"));
};

TEST_F(Recorder, StoresOneBreakBetweenStretches) {
  const PointPools pools(MakeFakePerformanceCounterList(), MakeRef<TNotifierTime>());
  test::Notifications changes(recorder_->GetChangeNotifier());
  recorder_->AddEmptyPoint();
  EXPECT_FALSE(recorder_->HasTrackPoints());
  Add(1, 0);
  recorder_->AddEmptyPoint();
  recorder_->AddEmptyPoint();
  Add(2, 0);
  EXPECT_THAT(Last(*recorder_, 1), ElementsAre(2, -1, 1));
  // Two points and one break. The break before the first point and the second of two in a row are
  // neither stored nor told.
  EXPECT_EQ(changes.Take(), 3);
  EXPECT_EQ(recorder_->GetDist(), 0);
  EXPECT_EQ(recorder_->GetAllPoints()->GetCount(), 2);
}

TEST_F(Recorder, MeasuresLiveFixesAcrossBlocks) {
  for (int i = 0; i < 2048; ++i) Add(30, 60);
  const auto earlier = recorder_->LastPoints(1);
  Add(30.1, 60.1);
  // Not live, so it is stored but adds nothing to the odometer below.
  Add(31, 61, 0, false);
  // echo 60 30 60.1 30.1 | GeodSolve -i -e 6378137 21385/6378137
  EXPECT_NEAR(recorder_->GetOdometer2(), 12456.776, 0.01);
  EXPECT_THAT(Last(*recorder_, 2), ElementsAre(31, 30.1));
  // Points come in whole blocks. The first 2048 fill one, so asking for 2 gives just the newest
  // block, while asking for 3 adds the full one: 2048 + 2 = 2050.
  EXPECT_EQ(Last(*recorder_, 3).size(), 2050U);
  recorder_->ClearTrack();
  // A list taken earlier keeps its points, even after the track is cleared.
  EXPECT_EQ(earlier->Next().value().Point.X, 30);
}

TEST_F(Recorder, StartsTheAverageAfreshAfterStandingStill) {
  Add(1, 1, 0);
  recorder_->ResetAvgSpeed();
  for (const double speed : {30.0, kNoDataDouble, 10.0}) Add(1, 1, speed);
  // The speed from before the reset and the missing one are left out: (30 + 10) / 2 = 20.
  EXPECT_EQ(recorder_->GetAvgSpeed(), 20);
  EXPECT_EQ(recorder_->GetMaxSpeed(), 30);
}

TEST_F(Recorder, SavesTheNewestBlocksAndLoadsThem) {
  for (int i = 0; i < 13000; ++i) Add(i / 128.0, 2);
  recorder_->AddEmptyPoint();
  Add(1, 2, 3);
  recorder_->Save();
  // By Python: struct.pack("<3d", 1, 2, 3).
  EXPECT_THAT(folder_.Read("GpsInfo.ini"),
              HasSubstr("Version=20130123\r\nData=000000000000F03F00000000000000400000000000000840"));

  const auto loaded = test::MakeRecorder(folder_.Path("GpsInfo.ini"));
  loaded->Load();
  // Loading ends the track with a break, so the original needs one too before they are compared.
  recorder_->AddEmptyPoint();
  // The file holds only the newest blocks, enough to cover 10000 entries, so all of the loaded
  // track equals that part of the original.
  EXPECT_EQ(Last(*loaded, 20000), Last(*recorder_, 10000));
  EXPECT_NEAR(loaded->GetOdometer1(), recorder_->GetOdometer1(), 1e-6);
}

TEST_F(Recorder, KeepsTheOdometersOfAnotherVersionAndReportsFailures) {
  // The track of another version is dropped on loading and gone after the next save, while the
  // odometer and the foreign section stay.
  folder_.Write("GpsInfo.ini", "[Other]\na=b\n[GPS]\nOdometer2=7\n[Track]\nVersion=1\nData=" + std::string(64, '0'));
  recorder_->Load();
  EXPECT_FALSE(recorder_->HasTrackPoints());
  recorder_->Save();
  EXPECT_THAT(folder_.Read("GpsInfo.ini"),
              testing::AllOf(HasSubstr("a=b"), HasSubstr("Odometer2=7"), testing::Not(HasSubstr("Data"))));

  test::FaultyFiles files;
  files.space_left = 0;
  recorder_->ResetOdometer2();
  EXPECT_RAISES(recorder_->Save(), EAssertionFailed, "Exception on GPSRecorder write");
  files.fail_read = true;
  EXPECT_RAISES(recorder_->Load(), EAssertionFailed, "Exception on GPSRecorder read");
}

}  // namespace
}  // namespace zav
