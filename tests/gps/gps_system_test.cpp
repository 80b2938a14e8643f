/*
 * Drives the GPS system as a user and a receiver would, and checks the events, points and log
 * files that come out. The first tests run the real module on fake devices: they switch GPS on,
 * send bytes, move the fake clock, and let a timer tick bring out the events. Sessions run on the
 * module's own thread, so the tests wait for a condition before they look at a result. The last
 * two tests put a scripted module in its place, which can be halted at chosen moments of a
 * disconnect, to try switching on again at each of them.
 */
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/io/files.h"
#include "core/text/format.h"
#include "fake_devices.h"
#include "gps_stack.h"
#include "support/expect.h"
#include "support/fake_clock.h"

namespace zav {
namespace {

using test::Eventually;
using test::Sentences;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using enum GpsEvent;

// Lets the test reach the module that the system has made.
struct WatchedModules : IGPSModuleByCOMFactory {
  Ref<IGPSModuleByCOM> CreateGPSModule() const override {
    const auto made = test::GpsStack::DeviceModules()->CreateGPSModule();
    // The system owns the module through the returned reference. This plain pointer is good only
    // while the system keeps it.
    module = made.get();
    return made;
  }

  mutable IGPSModuleByCOM* module = nullptr;
};

// The latitude in whole degrees is also the second of the fix: 10 gives the time 120010 and the
// latitude 1000, which is 10 degrees 0 minutes, at longitude 30. Keep it from 0 to 59, or the time
// is no longer valid.
std::string FixAt(int latitude) {
  return Sentences(
      {"GPGSA,A,3,17,,,,,,,,,,,,2,1,3", Format("GPRMC,1200%.2d,A,%.2d00,N,03000,E,1,2,290813", latitude, latitude)});
}

class GpsSystem : public testing::Test {
 protected:
  GpsSystem() {
    // Relies on the events being numbered from 0 without gaps, with kCount after the last.
    for (int index = 0; index < static_cast<int>(kCount); ++index) {
      const auto event = static_cast<GpsEvent>(index);
      listeners_.emplace_back(gps_.system->NotifierOf(event), [this, event] { heard_.push_back(event); });
    }
    devices_.SetUnplugged("COM1", false);
    gps_.started->ExecuteOperation();
    // After the system's own listeners, so that these hear a session's start and end once the system has dealt with
    // them: its switching off, its log closed.
    module_events_.emplace_back(Module().NotifierOf(kConnecting), [this] { end_told_ = false; });
    module_events_.emplace_back(Module().NotifierOf(kDisconnected), [this] { end_told_ = true; });
  }

  // Valid only once the system has asked the factory for its module.
  IGPSModuleByCOM& Module() { return *modules_->module; }
  // What the system tells in one check.
  std::vector<GpsEvent> Check(uint32_t after_ms = 1000) {
    // The tick carries the advanced time. Moving the clock alone does not make the system check,
    // so events wait for the next call.
    gps_.timer->Notify(clock_.Advance(after_ms));
    // Takes the events and leaves the list empty, so the next check returns only its own.
    return std::exchange(heard_, {});
  }
  std::vector<double> Latitudes() const {
    std::vector<double> latitudes;
    for (const TGPSTrackPoint& point : test::RecordedPoints(*gps_.recorder)) latitudes.push_back(point.Point.Y);
    return latitudes;
  }
  // The depth comes last, so when it is there all before it has been dealt with.
  void Receive(const std::string& bytes) {
    // The depth rises with each call, so a value left from an earlier call cannot end the wait.
    devices_.Send("COM1", bytes + Sentences({Format("SDDPT,%d", ++depth_)}));
    ASSERT_TRUE(Eventually([&] { return gps_.system->GetEchoSounderData().Depth == static_cast<float>(depth_); }));
  }
  // The module is idle just before it tells of the end, which switches GPS off and closes the logs.
  void AwaitIdle() {
    // Just after a switching on, end_told_ may still be true from the session before. The other
    // two conditions keep the wait from ending there.
    ASSERT_TRUE(Eventually([&] { return end_told_ && Module().IsReadyToConnect() && !gps_.config->Enabled.Get(); }));
  }
  void Replay(const std::string& list) {
    // The list has to be in place before the switching on, which starts the replay. The session
    // ends by itself after the last file, so nothing here switches it off.
    files_.folder.Write("kyrgps_fly-on-track.cfg", list);
    gps_.config->Enabled.Set(true);
    AwaitIdle();
  }

  // The clock, devices and folders come before gps_, so they are in place when the stack is built
  // and outlast it.
  test::FakeClock clock_;
  test::FakeDevices devices_;
  test::WorkingFolder files_;
  test::TempFolder logs_;
  const Ref<WatchedModules> modules_ = MakeRef<WatchedModules>();
  test::GpsStack gps_{logs_.Path(), modules_};
  // Declared before the subscriptions whose callbacks write to it, so it is destroyed after them.
  // The same goes for end_told_ and module_events_.
  std::vector<GpsEvent> heard_;
  std::vector<Subscription> listeners_;
  // True at first, as no session is under way. Atomic, because the session's events change it on
  // the module's thread while the test polls it.
  std::atomic<bool> end_told_ = true;
  std::vector<Subscription> module_events_;
  int depth_ = 0;
};

TEST_F(GpsSystem, ReportsASessionFromConnectingToTimeOut) {
  gps_.config->Enabled.Set(true);
  // No check has run yet, so the connecting, the connection and the data all come out together in
  // the next one.
  Receive(Sentences({"PGRMT,GPS \xDF&"}) + FixAt(10));
  EXPECT_THAT(Check(), ElementsAre(kConnecting, kConnected, kDataReceived, kDataReceived));
  EXPECT_EQ(gps_.system->GetDeviceInfo(), "COM1: GPS Я&");
  EXPECT_EQ(gps_.system->GetPosition()->GetPosParams().PositionLat, 10);
  // Five seconds after the data there is still nothing to tell; the check one second later reports
  // the silence.
  EXPECT_THAT(Check(4000), ElementsAre());

  EXPECT_THAT(Check(), ElementsAre(kDataReceived)) << "silence breaks the track";
  EXPECT_FALSE(gps_.system->GetPosition()->GetPosParams().PositionOK);

  // The clock moves without a tick. The module finds the time-out by itself, and the system's
  // events stay queued until the Check below.
  clock_.Advance(255'000);
  AwaitIdle();
  std::vector<GpsEvent> end = Check();
  // Only the order of the session's own events matters here, so the data events are taken out
  // first.
  std::erase(end, kDataReceived);
  EXPECT_THAT(end, ElementsAre(kTimeOut, kConnected, kDisconnecting, kDisconnected));
  EXPECT_EQ(gps_.system->GetDeviceInfo(), "");
  // The name comes from the fake clock in 2023, not from the fixes, which are dated 2013. The
  // ampersand of the device info has to be escaped in XML.
  EXPECT_THAT(logs_.Read("2023.03.15_12-00-00.gpx"),
              testing::AllOf(HasSubstr("<src>COM1: GPS Я&amp;</src>"), EndsWith("</gpx>\r\n")));
}

TEST_F(GpsSystem, ReportsAConnectErrorInsideAnAttempt) {
  // The error comes with no session under way. The system still tells it as part of a whole
  // attempt, from connecting to disconnected.
  Module().NotifierOf(kConnectError)->Notify(nullptr);
  std::vector<GpsEvent> events = Check();
  std::erase(events, kDataReceived);
  EXPECT_THAT(events, ElementsAre(kConnecting, kConnectError, kConnecting, kDisconnecting, kDisconnected));
}

TEST_F(GpsSystem, GoesOnThroughGarbageAFullDiskAndAnUnpluggedPort) {
  gps_.config->Enabled.Set(true);
  // The length of 18 is given because the text begins with a zero byte, which would otherwise end
  // it at once. The fix after the garbage must still be read.
  Receive(std::string("\0\xFF$$*,\n$GPRMC,*zz\n", 18) + std::string(100'000, '7') + FixAt(10));
  // From here on writing fails, but points must still reach the recorder.
  files_.space_left = 0;
  Receive(FixAt(11));
  devices_.SetUnplugged("COM1", true);
  AwaitIdle();

  files_.space_left = INT64_MAX;
  devices_.SetUnplugged("COM1", false);
  gps_.config->Enabled.Set(true);
  Receive(FixAt(12));
  gps_.closing->ExecuteOperation();
  // 11 is here though the disk was full when it came; the first log below ends with 10.
  EXPECT_THAT(Latitudes(), ElementsAre(10, 11, 12));
  // The day number counts from 30 December 1899: 41515 is 29 August 2013, .5 is noon, and 10
  // seconds are 10 / 86400 = 0.0001157407.
  EXPECT_THAT(logs_.Read("2023.03.15_12-00-00.plt"), EndsWith("\n10,30,1,0,41515.5001157407,29.08.2013,12:00:10\r\n"));
  // The clock has not moved, so the second session would have the same name and gets `_1`.
  EXPECT_THAT(logs_.Read("2023.03.15_12-00-00_1.plt"), HasSubstr("\n12,30,1,"));
  // The port is closed on the module's thread, which may happen after ExecuteOperation has
  // returned.
  EXPECT_TRUE(Eventually([&] { return !devices_.IsOpen("COM1"); }));
}

TEST_F(GpsSystem, LogsAgainAfterADropWithoutDisconnect) {
  // After this the test connects the module itself, and Enabled stays off throughout.
  gps_.closing->ExecuteOperation();
  for (const char* log : {"2023.03.15_12-00-00.nmea", "2023.03.15_12-00-00_1.nmea"}) {
    // Made anew in each round and before Connect, so it counts the data of this session alone.
    test::Notifications data(Module().GetDataReceiveNotifier());
    devices_.SetUnplugged("COM1", false);
    devices_.Send("COM1", FixAt(10));
    Module().Connect(*gps_.config->ModuleConfig->GetStatic(), nullptr);
    ASSERT_TRUE(Eventually([&] { return data.Take() > 0; }));
    devices_.SetUnplugged("COM1", true);
    AwaitIdle();
    const auto file = OpenFile(logs_.Path(log), platform::OpenMode::kReadShared);
    // The log must hold the one fix and no more. In the second round this shows that a session
    // which ended by a drop does not keep the next from opening a log of its own.
    EXPECT_EQ(file->Size(), FixAt(10).size());
  }
}

TEST_F(GpsSystem, ReplaysFilesAndFoldersPastWhatDoesNotLoad) {
  const test::TempFolder& folder = files_.folder;
  const std::string position = TKYRGPS_GARMIN_PACKET{200, 0x8848, std::string(64, '\0')}.Bytes();
  // Latitude 9 marks what must not become a point: a placemark, a waypoint and a route. Expected
  // are 1 and 2 from a.PLT, 3 from b.nmea, 0 from the one whole line of d.garmin, and 4 and 5 from
  // the tree. The broken and the missing file add nothing and do not stop the replay.
  const std::string list[] = {
      folder.Write("a.PLT", "1\n2\n3\n4\n0,2,255,x,1,0,2,8\n0\n1,30,1,-777,,,\n\n2,30,0,100,41515.5,,\n"),
      folder.Write("b.nmea", FixAt(3)),
      folder.Write("broken.gpx", "<gpx><trk>"),
      folder.Path("missing.plt"),
      folder.Write("c.kml", "<kml><Point><coordinates>9,9</coordinates></Point></kml>"),
      folder.Write("d.garmin", GarminLogLine(position).substr(0, 32) + "\r\nxyz\r\n" + GarminLogLine(position)),
      folder.Path("tree")};
  folder.Write("tree\\deeper\\e.gpx",
               R"(<gpx><wpt lat="9" lon="9"/><rte><rtept lat="9" lon="9"/></rte>
                  <trk><trkseg><trkpt lat="4" lon="30"/></trkseg><trkseg><trkpt lat="5" lon="30"/></trkseg></trk></gpx>)");
  std::string lines;
  for (const std::string& path : list) lines += path + "\n";
  Replay(lines);
  EXPECT_THAT(Latitudes(), ElementsAre(1, 2, 3, 0, 4, 5));
  // The points lie degrees apart, but replayed points do not count towards the distance.
  EXPECT_EQ(gps_.recorder->GetDist(), 0);
  // The altitude of 100 in a.PLT must not linger after points that have none.
  EXPECT_EQ(gps_.recorder->GetLastAltitude(), kNoDataDouble);
  // The stack has its logs switched on, yet a replay must not write any.
  EXPECT_THAT(logs_.Contents(), ElementsAre());
}

TEST_F(GpsSystem, LogsAGarminSessionThatReplays) {
  // The latitude is a little-endian double in bytes 26 to 33, so the two bytes set below are its
  // highest: 0x3FF0 followed by zeros is 1.0, and one radian is 57.29578 degrees.
  std::string pvt(64, '\0');
  pvt[33] = 0x3F;  // With the next, a latitude of one radian.
  pvt[32] = '\xF0';
  devices_.With("USB", [&](test::FakeReceiver& usb) {
    usb.interrupts = {TKYRGPS_GARMIN_PACKET{0, 6, "1234"}.Bytes(), TKYRGPS_GARMIN_PACKET{20, 253, ""}.Bytes(),
                      TKYRGPS_GARMIN_PACKET{20, 51, pvt}.Bytes()};
  });
  gps_.config->ModuleConfig->USBGarmin.Set(true);
  gps_.config->Enabled.Set(true);
  ASSERT_TRUE(Eventually([&] { return gps_.recorder->HasTrackPoints(); }));
  gps_.config->Enabled.Set(false);
  AwaitIdle();
  Replay(logs_.Path("2023.03.15_12-00-00.garmin"));
  // One point came live from the receiver and the other from the log of that session; both must
  // have the same latitude.
  EXPECT_THAT(Latitudes(), testing::AllOf(testing::SizeIs(2), testing::Each(testing::DoubleNear(57.29578, 1e-5))));
}

TEST_F(GpsSystem, ConnectsAgainWhenSwitchedBackOnDuringADisconnect) {
  test::Notifications connected(Module().NotifierOf(kConnected));
  for (int round = 0; round < 3; ++round) {
    gps_.config->Enabled.Set(true);
    Receive(FixAt(10 + round));
    // Forgets the connection that brought the data above, so that the wait below can end only with
    // a new one.
    connected.Take();
    gps_.config->Enabled.Set(false);
    // Follows at once, without a wait for the disconnect. GPS is therefore already on when the
    // next round begins, and that round's first fix comes over this connection.
    gps_.config->Enabled.Set(true);
    // What comes before the new connection may still go to the old one, which drops it.
    ASSERT_TRUE(Eventually([&] { return connected.Take() > 0; }));
    Receive(FixAt(20 + round));
    // The late end of the old session must not switch GPS off again.
    ASSERT_TRUE(gps_.config->Enabled.Get());
  }
  EXPECT_THAT(Latitudes(), ElementsAre(10, 20, 11, 21, 12, 22));
  gps_.config->Enabled.Set(false);
  AwaitIdle();
}

TEST_F(GpsSystem, SurvivesTwoHundredConnectsCutShortAnywhere) {
  for (int round = 0; round < 200; ++round) {
    gps_.config->Enabled.Set(true);
    devices_.Send("COM1", FixAt(round % 50));
    // The rounds are cut at different depths: of every four, the first goes on at once, the second
    // after a millisecond, and the last two once data has come through. Every eighth round also
    // resets DGPS in a live session.
    if (round % 4 == 1) platform::Clock::System().Sleep(1);
    if (round % 4 >= 2) Receive("");
    if (round % 8 == 3) gps_.system->ResetDGPS();
    Check();
    gps_.config->Enabled.Set(false);
    AwaitIdle();
    ASSERT_FALSE(devices_.IsOpen("COM1"));
  }
}

// A module whose sessions run on a thread of its own, as the engine's do. The end of a session goes as the engine's:
// the module is ready to connect from the moment that it reports the disconnection. At each moment of a disconnect it
// calls `at`.
class SteppedModule final : public IGPSModuleByCOM {
 public:
  // The moments below kMoments come in this order on the module's thread. kDisconnectCalled lies
  // outside that range, so a loop over kMoments never picks it; it comes on the thread that calls
  // Disconnect.
  enum Moment { kBeforeDisconnecting, kAfterDisconnecting, kReadyBeforeDisconnected, kAfterDisconnected, kMoments };
  static constexpr int kDisconnectCalled = kMoments;

  ~SteppedModule() override {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so the thread cannot miss it between testing its condition and going to
    // sleep. Jobs still queued are dropped.
    quit_ = true;
    changed_.notify_all();
  }

  Ref<IGPSPosition> GetPosition() override { return nullptr; }
  TGPSEchoSounderData GetEchoSounderData() override { return {}; }
  std::string GetDeviceInfo() const override { return ""; }
  void ApplyUTCDateTime() override {}
  void ResetDGPS() override {}
  void ResetUnitInfo() override {}

  void Connect(const IGPSModuleByCOMPortSettings&, const Ref<IGPSConfig>&) override {
    const std::lock_guard lock(mutex_);
    // A call during a session is lost, and sessions_ does not count it. This is how a switching on
    // that comes too early shows up in the tests.
    if (in_session_) return;
    in_session_ = true;
    ++sessions_;
    Post(Job::kConnect);
  }
  void Disconnect() override {
    // Called before the lock is taken, so the callback may block while other threads still use the
    // module.
    at(kDisconnectCalled);
    const std::lock_guard lock(mutex_);
    // Only the first call in a session posts a job; stopping_ is cleared when that session ends.
    if (in_session_ && !std::exchange(stopping_, true)) Post(Job::kDisconnect);
  }
  // The receiver goes away: the session ends as if asked to.
  void Drop() {
    const std::lock_guard lock(mutex_);
    // Call it only during a session. With stopping_ set, a Disconnect that the system adds for the
    // same session posts no second job.
    stopping_ = true;
    Post(Job::kDisconnect);
  }
  bool IsReadyToConnect() const override {
    const std::lock_guard lock(mutex_);
    return !in_session_;
  }

  // Once the thread has nothing left to do: the sessions begun so far, or -1 when the last is not connected.
  int SessionsWhenIdle() {
    std::unique_lock lock(mutex_);
    // A job leaves the queue before it runs, so an empty queue is not enough. A Connect made by a
    // listener is queued before busy_ falls, so no idle gap shows between the two.
    changed_.wait(lock, [&] { return !busy_ && jobs_.empty(); });
    return connected_ ? sessions_ : -1;
  }

  // Read without the lock, so set it before the first session.
  std::function<void(int moment)> at = [](int) {};

 private:
  enum class Job { kConnect, kDisconnect };

  void Post(Job job) {
    jobs_.push_back(job);
    changed_.notify_all();
  }

  void Run() {
    for (;;) {
      Job job;
      {
        // The lock is held only to take the job. Listeners may call Connect, Disconnect or
        // IsReadyToConnect, which lock the same mutex and would deadlock.
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
        if (quit_) return;
        job = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
      }
      if (job == Job::kConnect) {
        Notify(GpsEvent::kConnecting);
        Notify(GpsEvent::kConnected);
        const std::lock_guard lock(mutex_);
        connected_ = true;
      } else {
        at(kBeforeDisconnecting);
        Notify(GpsEvent::kDisconnecting);
        at(kAfterDisconnecting);
        {
          const std::lock_guard lock(mutex_);
          // Cleared before kDisconnected is told, so a Connect from here on is accepted and queued
          // as a new session.
          in_session_ = stopping_ = connected_ = false;
        }
        at(kReadyBeforeDisconnected);
        Notify(GpsEvent::kDisconnected);
        at(kAfterDisconnected);
      }
      const std::lock_guard lock(mutex_);
      busy_ = false;
      changed_.notify_all();
    }
  }

  mutable std::mutex mutex_;  // Of all below.
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool in_session_ = false;
  bool stopping_ = false;
  bool connected_ = false;
  int sessions_ = 0;
  bool quit_ = false;
  // Last, so that the thread starts when all it uses exists, and is destroyed before any of that.
  platform::Thread thread_{[this] { Run(); }};
};

struct TheModule : IGPSModuleByCOMFactory {
  explicit TheModule(Ref<IGPSModuleByCOM> module) : module(std::move(module)) {}
  Ref<IGPSModuleByCOM> CreateGPSModule() const override { return module; }
  const Ref<IGPSModuleByCOM> module;
};

// The switching on comes at each moment of the disconnect: while the module's thread waits there for it to be done,
// or some time after the module's thread has gone on from there.
TEST(GpsSystemSwitchedOn, ConnectsAgainAtEveryMomentOfADisconnect) {
  const auto module = MakeRef<SteppedModule>();
  test::TempFolder logs;
  test::GpsStack gps(logs.Path(), MakeRef<TheModule>(module));
  std::mutex mutex;
  std::condition_variable changed;
  int chosen = -1;
  bool hold = false;
  bool reached = false;
  bool switched_on = false;
  module->at = [&](int moment) {
    std::unique_lock lock(mutex);
    // Moments other than the chosen one pass straight through.
    if (moment != chosen) return;
    reached = true;
    changed.notify_all();
    if (hold) changed.wait(lock, [&] { return switched_on; });
  };
  gps.started->ExecuteOperation();
  gps.config->Enabled.Set(true);
  ASSERT_EQ(module->SessionsWhenIdle(), 1);

  for (int round = 0; round < 10'000; ++round) {
    // With four moments, rounds 0 to 7 yield 0 times, rounds 8 to 15 yield 4 times, and so on up
    // to 196 in rounds 392 to 399; then it starts again from 0.
    const int spins = round / (2 * SteppedModule::kMoments) % 50 * 4;
    {
      const std::lock_guard lock(mutex);
      // Rounds 0 to 3 take the four moments with the thread held, rounds 4 to 7 the same moments
      // with it running on.
      chosen = round % SteppedModule::kMoments;
      hold = round / SteppedModule::kMoments % 2 == 0;
      reached = switched_on = false;
    }
    // Called without the lock, because Disconnect may run `at` on this very thread, and `at` takes
    // the lock.
    gps.config->Enabled.Set(false);
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(changed.wait_for(lock, std::chrono::minutes(1), [&] { return reached; })) << "round " << round;
    }
    for (int spin = 0; spin < spins; ++spin) std::this_thread::yield();
    gps.config->Enabled.Set(true);
    {
      const std::lock_guard lock(mutex);
      switched_on = true;
      changed.notify_all();
    }
    // One session from before the loop and one for each round: 2 after round 0. A lost connection
    // would give -1.
    ASSERT_EQ(module->SessionsWhenIdle(), round + 2) << "round " << round;
    ASSERT_TRUE(gps.config->Enabled.Get()) << "round " << round;
  }
}

// After a drop, the system switches GPS off and disconnects. Switched on again meanwhile, it connects, and that
// disconnect, which was chosen before, does not end the new session.
TEST(GpsSystemSwitchedOn, ConnectsAgainWhileADropIsBeingDealtWith) {
  const auto module = MakeRef<SteppedModule>();
  test::TempFolder logs;
  test::GpsStack gps(logs.Path(), MakeRef<TheModule>(module));
  std::mutex mutex;
  std::condition_variable changed;
  bool armed = false;
  bool reached = false;
  bool switched_on = false;
  module->at = [&](int moment) {
    std::unique_lock lock(mutex);
    // Disarmed by the first Disconnect of the round, so later ones pass without waiting.
    if (moment != SteppedModule::kDisconnectCalled || !std::exchange(armed, false)) return;
    reached = true;
    changed.notify_all();
    // Not for long: the switching on may have to wait for this disconnect.
    changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return switched_on; });
  };
  gps.started->ExecuteOperation();
  gps.config->Enabled.Set(true);
  ASSERT_EQ(module->SessionsWhenIdle(), 1);

  for (int round = 0; round < 10; ++round) {
    {
      const std::lock_guard lock(mutex);
      armed = true;
      reached = switched_on = false;
    }
    module->Drop();
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(changed.wait_for(lock, std::chrono::minutes(1), [&] { return reached; })) << "round " << round;
    }
    gps.config->Enabled.Set(true);
    {
      const std::lock_guard lock(mutex);
      switched_on = true;
      changed.notify_all();
    }
    // A -1 here would mean that the delayed disconnect had ended the new session.
    ASSERT_EQ(module->SessionsWhenIdle(), round + 2) << "round " << round;
    ASSERT_TRUE(gps.config->Enabled.Get()) << "round " << round;
  }
}

}  // namespace
}  // namespace zav
