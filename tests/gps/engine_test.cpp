/*
 * Runs the receiver engine against scripted devices and a clock that moves only when a test
 * advances it. A test starts a unit, feeds it bytes through FakeDevices and waits, with
 * Eventually, for what the engine's threads report back. The fixture collects those reports:
 * counters for readiness and RMC sentences, lists for states, device information and Garmin
 * positions. Most tests then compare the whole list of state changes, so the order of the reports
 * is part of what is checked. HungOpening adds ports whose opening blocks, to show that stopping
 * does not wait for the system.
 */
#include "gps/devices/engine.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/date_time.h"
#include "core/text/format.h"
#include "fake_devices.h"
#include "gps/devices/late_thread.h"
#include "gps/devices/port_search.h"
#include "support/expect.h"
#include "support/fake_clock.h"

namespace zav {
namespace {

using test::Eventually;
using test::FakeReceiver;
using test::Sentences;
using testing::Contains;
using testing::ElementsAre;
using enum TKYRGPS_UNIT_STATE;

// The engine sends this by itself at start-up, with or without a command file, and after the start
// commands of such a file. A read-only unit does not send it.
constexpr char kQuery[] = "$CCGPQ,RMC*36\r\n";

// The callbacks come from the engine's threads, which is why the counters are atomic and the lists
// lock. Nothing is reset during a test: a second session adds to the same events and counters.
class Engine : public testing::Test {
 protected:
  Engine() {
    params_.read_interval_ms = 1;
    params_.on_ready = [this](UnitId) { ++ready_; };
    params_.on_rmc = [this](UnitId, const TKYRGPS_NMEA_RMC&) { ++fixes_; };
    params_.on_garmin_position = [this](UnitId, const GarminPosition& pvt) { positions_.Add(pvt); };
    // Sending also creates the receiver; without it COM1 could not be opened at all.
    devices_.Send("COM1", "");  // A read that times out.
  }

  // Returns the index of the unit, or nothing if the engine refuses the request. Information about
  // the device is kept as "name=text".
  std::optional<uint8_t> Start(uint32_t kind = kSerialNmeaDevice, const std::string& source = "COM1") {
    const auto on_info = [this](UnitId, unit_info::Index index, const std::string& text) {
      info_.Add(Format("%s=%s", unit_info::kNames[index], text));
    };
    return engine_.StartUnit({kind, source, on_info}, params_);
  }
  bool Ready() {
    return Eventually([&] { return ready_ > 0; });
  }
  bool Reaches(TKYRGPS_UNIT_STATE state) {
    return Eventually([&] { return engine_.GetAggregateState() == state; });
  }
  // "A" is the aggregate and "U" a unit, each with its state.
  // Once the end has been told, which comes just after the engine is idle.
  std::string Story() {
    // In the story, 2 is a unit on its way up, 3 connected, 5 on its way down and 0 gone. Both
    // conditions are needed: the state alone turns empty a moment before the last "A0" is
    // reported.
    EXPECT_TRUE(Eventually([&] {
      const std::vector<std::string> all = events_.All();
      return engine_.GetAggregateState() == kEmpty && !all.empty() && all.back() == "A0";
    }));
    std::string story;
    for (const std::string& event : events_.All()) story += event + " ";
    return story;
  }
  // Returns once the packet thread has dealt with the sentences.
  void Feed(std::initializer_list<std::string> bodies) {
    // The count is read before sending, since the engine may answer at once. The bare GPRMC added
    // at the end marks that everything before it has been handled: two RMC bodies wait for three
    // calls, and an empty list waits for one.
    const int before = fixes_;
    devices_.Send("COM1", Sentences(bodies) + Sentences({"GPRMC,"}));
    const auto count = std::ranges::count_if(bodies, [](const auto& body) { return body.starts_with("GPRMC"); });
    ASSERT_TRUE(Eventually([&] { return fixes_ == before + count + 1; }));
  }

  test::FakeClock clock_;
  test::FakeDevices devices_;
  test::WorkingFolder files_;
  test::Heard<std::string> events_;
  test::Heard<std::string> info_;
  test::Heard<GarminPosition> positions_;
  std::atomic<int> ready_{0};
  std::atomic<int> fixes_{0};
  TKYRGPS_PARAMS params_;
  // Declared last and so destroyed first: its threads may still call back into the lists and
  // counters above, and use the fake clock and devices, until it is gone.
  Tkyrgps_object engine_{[this](UnitId unit, TKYRGPS_UNIT_STATE state) {
                           events_.Add(Format("%s%d", unit.index == kAllUnits ? "A" : "U", static_cast<int>(state)));
                         },
                         [this](UnitId) { events_.Add("time-out"); }};
};

TEST_F(Engine, DropsASilentReceiverAcrossTheTickWrap) {
  // 256 ticks before a 32-bit counter wraps, so the first advance crosses the wrap.
  clock_.ticks = 0xFFFFFF00;
  Start();
  ASSERT_TRUE(Ready());
  clock_.Advance(29'000);
  Feed({});
  clock_.Advance(29'000);
  Feed({});
  // Sentences arrived after each 29 seconds, so the 58 seconds in all did no harm. Only more than
  // 30 seconds of unbroken silence ends the unit.
  clock_.Advance(30'001);
  EXPECT_EQ(Story(), "A2 U2 A3 U3 time-out A5 U5 U0 A0 ");
  EXPECT_FALSE(devices_.IsOpen("COM1"));
}

TEST_F(Engine, DropsAPortThatDoesNotOpen) {
  // No receiver of that name was ever plugged in, so the opening fails and state 3 never appears.
  Start(kSerialNmeaDevice, "COM9");
  EXPECT_EQ(Story(), "A2 U2 A5 U5 U0 A0 ");
}

TEST_F(Engine, DropsAPortThatCannotBeSetUp) {
  devices_.With("COM1", [](FakeReceiver& receiver) { receiver.refuses_set_up = true; });
  Start();
  EXPECT_THAT(Story(), testing::EndsWith("A0 "));
  EXPECT_EQ(ready_, 0);
}

TEST_F(Engine, DropsAnUnpluggedReceiverAndConnectsAgain) {
  Start();
  ASSERT_TRUE(Ready());
  devices_.SetUnplugged("COM1", true);
  // A lost device takes the unit from 3 straight to 0, with no 5 of its own, unlike a stop or a
  // time-out.
  EXPECT_EQ(Story(), "A2 U2 A3 U3 U0 A5 A0 ");
  devices_.SetUnplugged("COM1", false);
  // The index of the dropped unit is free again, and the Feed shows that data flows in the new
  // session.
  EXPECT_EQ(Start(), 0);
  Feed({});
}

// Another thread starts a unit while the end is being reported, or at some moment after it, and the engine runs it.
TEST_F(Engine, TakesAUnitFromAnyThreadFromTheReportOfTheEndOn) {
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
  bool started = false;
  bool hold_the_report = false;
  std::string aggregates;
  // An engine of its own, because its state callback has to be able to block. It is declared after
  // the mutex and the flags that the callback uses, so it is destroyed before them.
  Tkyrgps_object engine(
      [&](UnitId unit, TKYRGPS_UNIT_STATE state) {
        if (unit.index != kAllUnits) return;
        std::unique_lock lock(mutex);
        aggregates += std::to_string(static_cast<int>(state));
        if (state != kEmpty) return;
        ended = true;
        changed.notify_all();
        // Keeps the reporting thread inside the callback until the other thread has started a
        // unit, so StartUnit must not wait for the report to finish. The wait lets go of the mutex
        // meanwhile.
        if (hold_the_report) changed.wait(lock, [&] { return started; });
      },
      nullptr);
  const auto reaches = [&](TKYRGPS_UNIT_STATE state) {
    return Eventually([&] { return engine.GetAggregateState() == state; });
  };
  ASSERT_TRUE(engine.StartUnit({kSerialNmeaDevice, "COM1"}, params_));
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(reaches(kConnected));
    {
      const std::lock_guard lock(mutex);
      // Cleared before the stop; a flag left over from the round before would end the wait below
      // at once.
      ended = started = false;
      hold_the_report = round % 2 == 0;
    }
    engine.Stop();
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return ended; });
    // StartUnit runs without the mutex, since the state callback needs it.
    lock.unlock();
    // From 0 to 1950 yields, to spread the start over different moments after the report.
    for (int spin = 0; spin < round * 50; ++spin) std::this_thread::yield();
    const std::optional<uint8_t> unit = engine.StartUnit({kSerialNmeaDevice, "COM1"}, params_);
    lock.lock();
    started = true;
    changed.notify_all();
    lock.unlock();
    // Checked only after `started` is set, or a failure would leave a held callback waiting.
    ASSERT_TRUE(unit) << round;
  }
  // Each session is heard of whole, after the end of the one before.
  std::string sessions;
  // Every round closes one session, "2350", and opens the next, so the last one is left at "23".
  for (int round = 0; round < 40; ++round) sessions += "2350";
  sessions += "23";
  const auto heard = [&] {
    const std::lock_guard lock(mutex);
    return aggregates;
  };
  ASSERT_TRUE(Eventually([&] { return heard().size() >= sessions.size(); }));
  EXPECT_EQ(heard(), sessions);
}

TEST_F(Engine, RunsSixteenUnitsAndRefusesBadRequests) {
  EXPECT_FALSE(Start(0));
  EXPECT_FALSE(Start(kReplayDevice, ""));
  for (int unit = 0; unit < 16; ++unit) {
    devices_.Send(Format("COM%d", unit), "");
    EXPECT_EQ(Start(kSerialNmeaDevice, Format("COM%d", unit)), unit);
  }
  EXPECT_FALSE(Start());
  EXPECT_RAISES(engine_.GetUnitState(16), EKYRGPS_UNITS_Index_Error, "16");
  // All units must be up first, so that the loss of COM5 is the only change looked at. The
  // aggregate stays connected as long as others are.
  ASSERT_TRUE(Eventually([&] { return ready_ == 16; }));

  devices_.SetUnplugged("COM5", true);
  ASSERT_TRUE(Eventually([&] { return engine_.GetUnitState(5) == kEmpty; }));
  EXPECT_EQ(engine_.GetAggregateState(), kConnected);
  engine_.Stop();
  EXPECT_TRUE(Reaches(kEmpty));
}

TEST_F(Engine, SendsStartUpCommandsAndTheScriptsOfTheModel) {
  // Text from a "*" on is a remark, and names ignore case. The start runs A, goes through
  // startfromsection into [SRF] for B, does not enter [COMMON] a second time, and returns for C.
  files_.folder.Write(
      "kyrgps_nmea.ini",
      "[GLOBAL]\nreadonly=0\n[common] * all\nstart1=A * first\nstartfromsection= srf\nSTART2=\nstart3=C\n"
      "268435456=D\n[SRF]\nstart=B\nstartfromsection=COMMON\nresetdgps=wrong\n"
      "[SRF/GLOBALSAT]\n268435456=E\n[SRF/]\nresetdgps=F\n");
  params_.baud_rate = 9600;
  Start();
  ASSERT_TRUE(Ready());
  engine_.SendCommand(0, kFirstScriptCommand);
  Feed({"PSRFTXT,Version:GSW3", "PSRFTXT,Version:gsw3"});
  // Now that the version is known, the section for the model goes before the general one: the same
  // command gives E instead of D, and resetdgps comes from [SRF/] and not from [SRF].
  engine_.SendCommand(0, kFirstScriptCommand);
  engine_.SendCommand(0, kResetDgpsCommand);
  ASSERT_TRUE(Eventually([&] { return devices_.Written("COM1").size() == 7; }));
  EXPECT_THAT(devices_.Written("COM1"),
              ElementsAre("$A*41\r\n", "$B*42\r\n", "$C*43\r\n", kQuery, "$D*44\r\n", "$E*45\r\n", "$F*46\r\n"));
  // The second version sentence differs only in case and is not reported again.
  EXPECT_THAT(info_.All(), ElementsAre(R"(DeviceDriverName=\\.\COM1)", "Chipset_Version=GSW3"));
  EXPECT_EQ(devices_.With("COM1", [](FakeReceiver& receiver) { return receiver.set_up.baud_rate; }), 9600U);
}

TEST_F(Engine, WritesNothingWhenReadOnly) {
  files_.folder.Write("kyrgps_nmea.ini", "[GLOBAL]\nreadonly=0\nreadonly=\n[COMMON]\nstart=A\n");
  Start();
  // Waits until the session handles data; an empty list directly after Start would prove nothing.
  Feed({});
  EXPECT_THAT(devices_.Written("COM1"), ElementsAre());
}

TEST_F(Engine, ReadsACommandFileInUtf16WithoutAMark) {
  std::string utf16;
  // A zero byte after each ASCII letter makes it UTF-16 with the low byte first.
  for (const char letter : std::string_view("[COMMON]\r\nstart=A\r\n")) utf16 += {letter, '\0'};
  files_.folder.Write("kyrgps_nmea.ini", utf16);
  Start();
  Feed({});
  EXPECT_THAT(devices_.Written("COM1"), Contains("$A*41\r\n"));
}

TEST_F(Engine, SetsTheClockAtTheStartOfASecond) {
  Start();
  Feed({"GPRMC,102028,V,,,,,,,290813", "GPRMC,102029,V,,,,,,,290813"});
  // The command only asks for it; the clock is set when a later sentence brings a suitable time.
  // That is the GGA at 10:21:01.5, which has no date of its own, so the day comes from an RMC.
  engine_.SendCommand(0, kSetClockCommand);
  Feed({"GPRMC,102059,V,,,,,,,290813", "GPRMC,102100,V,,,,,,,290813"});
  EXPECT_EQ(devices_.clock_set_to, 0);
  Feed({"GPGGA,102101.5", "GPRMC,102102,V,,,,,,,290813", "GPRMC,102103,V,,,,,,,290813"});
  EXPECT_EQ(DecodeDateTime(devices_.clock_set_to), (DateTimeParts{2013, 8, 29, 10, 21, 1, 500}));
}

TEST_F(Engine, SearchesThePortsOfTheWantedKinds) {
  devices_.serial_ports = {{"\\Device\\Serial0", "COM1"}, {"\\Device\\BthModem0", "COM7"},
                           {"\\Device\\VCom1", "COM8"},   {"\\Device\\Serial1", "COM2"},
                           {"\\Device\\Serial2", ""},     {"\\Device\\USBSER", "COM7"}};
  // COM7 is listed under two devices but named once, at its first place. Asked for one kind only,
  // it still turns up under its other device.
  EXPECT_THAT(ListPorts(0), ElementsAre("COM1", "COM7", "COM8", "COM2"));
  EXPECT_THAT(ListPorts(kOtherPort), ElementsAre("COM7"));
  devices_.Send("COM7", "x");
  devices_.Send("COM8", "x");
  // Only plugs COM2 in: with nothing to read, the search has to hang on it until COM7 wins. COM8
  // has data too, but is not of a wanted kind.
  devices_.SetUnplugged("COM2", false);
  params_.autodetect_port = true;
  params_.autodetect_kinds = kSerialPort | kBluetoothPort;
  Start();
  ASSERT_TRUE(Ready());
  EXPECT_THAT(info_.All(), ElementsAre(R"(DeviceDriverName=\\.\COM7)"));
  EXPECT_TRUE(Eventually([&] { return !devices_.IsOpen("COM2"); }));
}

TEST_F(Engine, EndsASearchByStopOrFallsBackToTheNamedPort) {
  devices_.serial_ports = {{"Serial1", "COM2"}};
  devices_.SetUnplugged("COM2", false);
  params_.autodetect_port = true;
  for (const bool stop : {true, false}) {
    Start();
    ASSERT_TRUE(Eventually([&] { return devices_.IsOpen("COM2"); }));
    // Leaves the second search running, for the fallback below.
    if (!stop) break;
    engine_.Stop();
    EXPECT_EQ(Story(), "A2 U2 A5 U5 U0 A0 ");
    EXPECT_FALSE(devices_.IsOpen("COM2"));
  }
  // COM2 stays silent until the search gives up, and the unit then opens COM1, the port named in
  // the request, although it is not in the list of ports.
  clock_.Advance(29'600);
  ASSERT_TRUE(Ready());
  EXPECT_THAT(devices_.Written("COM1"), ElementsAre(kQuery));
}

// A port whose opening hangs until the test is done with it, or until a time that no working run comes near.
class HungOpening {
 public:
  HungOpening(test::FakeDevices& devices, std::string name, bool ignores_cancel)
      : devices_(devices), name_(std::move(name)) {
    devices_.With(name_, [&](FakeReceiver& receiver) {
      receiver.open_hangs = true;
      receiver.ignores_cancel = ignores_cancel;
    });
  }
  // Then waits for the threads that were left with it.
  ~HungOpening() {
    // The release comes before the join, or the watchdog would sit out its 20 seconds. The threads
    // left behind use the fixture's devices, so they have to end before the fixture does.
    Release();
    watchdog_.join();
    EXPECT_TRUE(Eventually([] { return LateThread::Running() == 0; }));
  }

  bool NeededTheWatchdog() const { return watchdog_fired_; }
  bool IsUnderWay() {
    return devices_.With(name_, [](FakeReceiver& receiver) { return receiver.openings > 0; });
  }
  void Release() {
    devices_.With(name_, [](FakeReceiver& receiver) { receiver.open_hangs = false; });
    released_.Set();
  }

 private:
  test::FakeDevices& devices_;
  const std::string name_;
  platform::Event released_;
  std::atomic<bool> watchdog_fired_{false};
  // Declared last, because the thread starts at once and uses the members above.
  std::thread watchdog_{[this] {
    if (released_.WaitFor(20000)) return;
    watchdog_fired_ = true;
    Release();
  }};
};

TEST_F(Engine, StopsAUnitWhosePortIsStillOpening) {
  HungOpening opening(devices_, "COM1", false);
  Start();
  ASSERT_TRUE(Eventually([&] { return opening.IsUnderWay(); }));
  engine_.Stop();
  EXPECT_EQ(Story(), "A2 U2 A5 U5 U0 A0 ");
  // Without this check a stop that hung until the watchdog let go would pass as well.
  EXPECT_FALSE(opening.NeededTheWatchdog()) << "the stop waited for the system";
}

// The system may not let the opening go: the engine gives the worker up after its grace and the waits for the worker.
TEST_F(Engine, GivesUpAWorkerThatTheSystemKeepsOpeningAPort) {
  HungOpening opening(devices_, "COM1", true);
  params_.connect_timeout_s = 1;
  // Held by pointer so that the test can destroy it while the port is still opening.
  auto engine = std::make_unique<Tkyrgps_object>(
      [this](UnitId unit, TKYRGPS_UNIT_STATE state) {
        events_.Add(Format("%s%d", unit.index == kAllUnits ? "A" : "U", static_cast<int>(state)));
      },
      nullptr);
  const auto on_info = [this](UnitId, unit_info::Index, const std::string& text) { info_.Add(text); };
  ASSERT_TRUE(engine->StartUnit({kSerialNmeaDevice, "COM1", on_info}, params_));
  ASSERT_TRUE(Eventually([&] { return opening.IsUnderWay(); }));
  std::atomic<bool> gone = false;
  // The engine's grace runs on the fake clock, which would stand still while this thread is inside
  // the destructor; another thread has to move it.
  std::thread ticking([&] {
    while (!gone) {
      clock_.Advance(100);
      platform::Clock::System().Sleep(1);
    }
  });
  engine = nullptr;
  gone = true;
  ticking.join();
  EXPECT_TRUE(opening.IsUnderWay()) << "the engine waited for the system";
  EXPECT_EQ(LateThread::Running(), 1);

  // Once let go, the worker opens the port, finds that it was told to stop, and closes it again.
  opening.Release();
  EXPECT_TRUE(Eventually([] { return LateThread::Running() == 0; }));
  EXPECT_FALSE(devices_.IsOpen("COM1"));
  // The worker outlives its engine, so it must not call back any more: no information, no
  // readiness and no further states.
  EXPECT_THAT(info_.All(), ElementsAre());
  EXPECT_EQ(ready_, 0);
  EXPECT_EQ(Story(), "A2 U2 A5 U5 U0 A0 ");
}

TEST_F(Engine, SearchesPastAPortThatKeepsOpening) {
  // COM2 is searched first and cannot be cancelled, yet COM7 is found and the unit can be stopped
  // while COM2 still hangs.
  HungOpening opening(devices_, "COM2", true);
  devices_.serial_ports = {{"Serial1", "COM2"}, {"Serial0", "COM7"}};
  devices_.Send("COM7", "x");
  params_.autodetect_port = true;
  Start();
  ASSERT_TRUE(Ready());
  engine_.Stop();
  EXPECT_TRUE(Reaches(kEmpty));
  EXPECT_TRUE(opening.IsUnderWay()) << "the engine waited for the system";
}

std::string Garmin(uint8_t type, uint16_t id, const std::string& data = {}) {
  return TKYRGPS_GARMIN_PACKET{type, id, data}.Bytes();
}

// By Python: struct.pack("<4fHddd4fhI", 100, 6, 4, 2, 3, 86416, 0.5, -1, 3, 4, 0, -20, 16, 7000).
std::string PositionPacket() {
  // The header takes 12 bytes and the data 64, so the whole packet has 76.
  return Garmin(20, 51,
                ParseGarminLogLine("0000C8420000C04000008040000000400300000000000019F540000000000000"
                                   "E03F000000000000F0BF0000404000008040000000000000A0C11000581B0000")
                    .value());
}

TEST_F(Engine, StartsAGarminSessionAndJoinsInterruptReads) {
  using namespace std::string_literals;
  devices_.With("USB", [](FakeReceiver& usb) {
    // The command packet of 12 + 2 bytes fills a USB packet of 14 exactly. Such a transfer has no
    // short packet to mark its end, so an empty write has to follow; it is the last one expected
    // below.
    usb.usb_packet_size = 14;
    // The suffix s keeps the zero bytes inside the literals, which a plain C string would end at.
    // The position cut off at 50 bytes and the one with too little data must both be dropped, so a
    // single position arrives.
    usb.interrupts = {Garmin(0, 6, "\x01\x00\x00\x80"s), Garmin(0, 2), PositionPacket().substr(0, 50),
                      Garmin(20, 51, "short"), PositionPacket()};
    usb.reads = {Garmin(20, 255, "ab"), Garmin(20, 255, "\x24\x01\xFE\xFF GPS 18\r\n\0more\0"s),
                 Garmin(20, 253, "L\x02\0A\x0A\0"s), Garmin(20, 253, "L\x01\0"s), ""};
  });
  Start(kGarminUsbDevice, "");
  ASSERT_TRUE(Eventually([&] { return !positions_.All().empty(); }));
  devices_.SetUnplugged("USB", true);
  EXPECT_EQ(Story(), "A2 U2 A3 U3 U0 A5 A0 ");

  EXPECT_THAT(devices_.Written("USB"),
              ElementsAre("\0\0\0\0\5\0\0\0\0\0\0\0"s, Garmin(20, 254), Garmin(20, 11, "1\0"s), ""));
  // The unit number is read as unsigned, the version as signed: the bytes FE FF give -2. The model
  // name is trimmed and ends at its first zero byte.
  EXPECT_THAT(info_.All(), ElementsAre(testing::_, "Unique_Unit_Number=2147483649", "Product_ID=292",
                                       "Software_Version=-2", "Model_Description_Full=GPS 18"));
  ASSERT_EQ(positions_.All().size(), 1U);
  const GarminPosition pvt = positions_.All()[0];
  EXPECT_THAT((std::array<double, 4>{pvt.alt, pvt.lat, pvt.north, pvt.msl_hght}), ElementsAre(100, 0.5, 4, -20));
  // 86416 seconds less 16 leap seconds are one day, added to 7000 days from 31 December 1989.
  EXPECT_EQ(DecodeDateTime(GarminTimeToValue(pvt)), (DateTimeParts{2009, 3, 2}));
}

TEST_F(Engine, EndsAGarminStartAtTheProtocolArrayOnlyByOption) {
  const auto start = [&] {
    devices_.With("USB", [](FakeReceiver& usb) {
      // Answers already queued are still read; the session fails only when they run out, so it
      // ends by itself.
      usb.unplugged = true;
      usb.interrupts = {Garmin(0, 6, "1234"), Garmin(0, 2)};
      usb.reads = {Garmin(20, 255, std::string("\7\0\0\0", 4)), Garmin(20, 253)};
    });
    Start(kGarminUsbDevice, "");
    EXPECT_TRUE(Reaches(kEmpty));
    return ready_.load();
  };
  EXPECT_EQ(start(), 0);
  // The product answers with number 7, and the section of that number overrides [COMMON]. The
  // protocol packet then completes the start, where before it did not.
  files_.folder.Write(
      "kyrgps_garmin.ini",
      "[COMMON]\nBreakOnLastProtocolPacket=0\nCheckByNumericProductID=1\n[7]\nBreakOnLastProtocolPacket=1");
  EXPECT_EQ(start(), 1);
}

TEST_F(Engine, DropsAGarminUnitWithoutADevice) {
  // The test never touches "USB", so FindDevice has nothing to offer.
  Start(kGarminUsbDevice, "");
  EXPECT_EQ(Story(), "A2 U2 A5 U5 U0 A0 ");
}

}  // namespace
}  // namespace zav
