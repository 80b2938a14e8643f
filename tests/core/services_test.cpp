/*
 * Tests small core services against fakes of the clock and the desktop: performance counters,
 * hashing, battery status, time offset and download counters. The tests set a field of the fake,
 * let the service act through a tick or a call, then read its state or the notifications counted
 * so far. The hash tests need no fake and compare with fixed values instead.
 */
#include "core/hash_function.h"
#include "core/services/battery_status.h"
#include "core/services/download_counters.h"
#include "core/services/system_time_provider.h"
#include "support/expect.h"
#include "support/fake_clock.h"
#include "support/fake_desktop.h"

namespace zav {
namespace {

TEST(PerformanceCounter, AccumulatesDurationsThroughNestedLists) {
  test::FakeClock clock;
  clock.precise_frequency = 10;
  const auto list = MakePerformanceCounterList("all");
  const auto idle = list->CreateAndAddNewCounter("idle");
  const auto busy = list->CreateAndAddNewSubList("sub")->CreateAndAddNewCounter("busy");
  // At 10 ticks a second these operations last 0.2, 0.5 and 0.3 seconds, 1 second in total. The
  // timer reads the clock when it is built and again at the end of the loop body, so the ticks
  // must advance in between.
  for (const int ticks : {2, 5, 3}) {
    const TimedOperation timed(busy);
    clock.precise_ticks += ticks;
  }
  // Finishing with a start of zero is no operation: the count below stays at 3 and the times do
  // not change.
  busy->FinishOperation(0);

  // The snapshot of the outer list also holds the counters of its sublists, found by their id,
  // hence two entries here.
  const auto snapshots = list->GetStaticDataList();
  const auto data = snapshots->GetByID(busy->GetId());
  EXPECT_EQ(snapshots->GetCount(), 2);
  EXPECT_EQ(data->GetCounter(), 3u);
  // Times are kept as fractions of a day, so they are scaled back to seconds to compare.
  EXPECT_DOUBLE_EQ(data->GetTotalTime() * kSecondsPerDay, 1);
  EXPECT_DOUBLE_EQ(data->GetMaxTime() * kSecondsPerDay, 0.5);
  EXPECT_DOUBLE_EQ(data->GetMinTime() * kSecondsPerDay, 0.2);
  EXPECT_EQ(idle->GetMinTime(), 0);
}

// Values computed once from CityHash64 and CityHash64WithSeed of abseil 20220623, so that a later abseil that hashed
// otherwise would be seen. The lengths reach each of CityHash's paths; the bytes are the first ones of kText.
constexpr char kText[] =
    "The quick brown fox jumps over the lazy dog. The quick brown fox jumps over the lazy dog. The quick brown fox "
    "jumps over the lazy dog. The quick brown fox jumps over the lazy dog. The quick brown fox jumps over the lazy "
    "dog. The quick brown fox jumps over the lazy dog. The quick brown fox jumps over the lazy dog. ";

TEST(HashFunction, IsCityHashBitForBit) {
  constexpr THashValue kSeed = 0x0123456789ABCDEF;
  // A seeded value left at 0 means that the length is checked without a seed.
  const struct {
    size_t length;
    THashValue hash, seeded = 0;
  } known[] = {
      {0, 0x9AE16A3B2F90404F},
      {1, 0x12F77CD62637857A, 0x8AF5B77D6E07C9B6},
      {3, 0x85887769DDCC73FD},
      {4, 0xF4ED8B2E41E836A5},
      {7, 0xFB3B4353192E2B87},
      {8, 0x46D0FFB3EE9D8C07},
      {16, 0x3BF6BD3BEBD31655},
      {17, 0xC7A32DA958C02DBD},
      {32, 0xB65964DEE7761262},
      {33, 0xB5C7155822E04C23, 0x76D86C1042C9B89C},
      {64, 0xFE0F9ABC60B3B73B},
      {65, 0xD8CABC8DA9BF3925},
      {300, 0xC3D418D5BD8F20A9, 0x1F041FAF54D43637},
  };
  const THashFunctionCityHash city;
  for (const auto& [length, hash, seeded] : known) {
    EXPECT_EQ(city.CalcHash(kText, length), hash) << length;
    if (seeded) {
      EXPECT_EQ(city.CalcHashWithSeed(kText, length, kSeed), seeded) << length;
    }
  }
}

TEST(HashFunction, IsCityHashOfTheBytesAlone) {
  const auto counters = MakePerformanceCounterList("HashFunction");
  const THashFunctionWithCounter hash(MakeRef<THashFunctionCityHash>(), counters);
  const std::string text(33, 'x');

  THashValue value = hash.CalcPointHash({1, 2});
  EXPECT_EQ(value, 0x0AF0CCA885FD124Cu);  // CityHash64 of the bytes 1, 0, 0, 0, 2, 0, 0, 0, as above.
  hash.UpdateWithString(value, text);
  // Neither an empty string nor a negative length may change the running value: the result
  // expected below comes from the 33 bytes alone.
  hash.UpdateWithString(value, "");
  hash.UpdateWithBuffer(value, text.data(), -1);
  EXPECT_EQ(value, 0x68E2E2FDC850082Au);  // CityHash64WithSeed of 33 times "x", seeded with the value before.
  EXPECT_EQ(hash.CalcStringHash(""), 0x9AE16A3B2F90404Full);  // CityHash's published value for no bytes.
  hash.CalcBufferHash(text.data(), 32);

  std::vector<std::string> counted;
  const auto snapshots = counters->GetStaticDataList();
  // Repeats a counter's name as often as it was hit, so unused counters vanish from the list. The
  // 33 bytes count as big and the 32 as small, while the two calls with an empty string leave just
  // one SmallString between them.
  for (const auto& [id, data] : *snapshots) counted.insert(counted.end(), data->GetCounter(), data->GetName());
  EXPECT_THAT(counted, testing::ElementsAre("SmallString", "BigString", "Point", "SmallBuffer"));
}

TEST(BatteryStatus, AnnouncesOnlyChangesAndStopsItsTimer) {
  test::FakeDesktop desktop;
  auto battery = MakeRef<TBatteryStatus>();
  test::Notifications changes(battery->GetChangeNotifier());
  // A tick that finds the same power state must stay silent. The next one, after the percentage
  // has changed, announces once.
  desktop.TickTimers();
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_EQ(battery->GetStatic()->GetBatteryFullLifeTime(), -1);

  desktop.power.battery_life_percent = 40;
  desktop.TickTimers();
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(battery->GetStatic()->GetBatteryLifePercent(), 40);
  // Dropping the last reference must stop the timer, even though the listener to its notifier is
  // still alive.
  battery = nullptr;
  EXPECT_EQ(desktop.RunningTimers(), 0u);
}

TEST(SystemTime, KeepsItsOffsetUntilToldOfAChange) {
  test::FakeClock clock;
  clock.local_offset = 0.125;
  TSystemTimeProvider time;
  test::Notifications changes(time.GetSystemTimeChangedNotifier());
  // The provider took 0.125 when it was built and keeps it, so 100 becomes 100.125 although the
  // clock now says otherwise.
  clock.local_offset = -0.25;
  EXPECT_EQ(time.UTCToLocalTime(100), 100.125);
  // Zero is passed through without the offset.
  EXPECT_EQ(time.UTCToLocalTime(0), 0);

  time.SystemTimeChanged();
  EXPECT_EQ(time.GetLocalTime(), clock.utc - 0.25);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(DownloadCounters, RollUpAndNeverGoNegative) {
  const auto total = MakeRef<TDownloadInfoSimple>();
  // The child starts with 5 tiles and passes what is added on to its parent. Its own reset leaves
  // the parent's 1000 bytes in place.
  TDownloadInfoSimple child(total, 5, 0);
  child.Add(1, 1000);
  EXPECT_EQ(child.GetTileCount(), 6u);
  child.Reset();
  EXPECT_EQ(child.GetSize(), 0u);
  EXPECT_EQ(total->GetSize(), 1000u);

  TGlobalInternetState state;
  // Decreasing at zero stays at zero. Otherwise the increase after it would give 0 instead of 1.
  state.DecActiveCount();
  state.IncActiveCount();
  EXPECT_EQ(state.GetActiveCount(), 1);
}

}  // namespace
}  // namespace zav
