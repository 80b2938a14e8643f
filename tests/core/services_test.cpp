#include <absl/hash/internal/city.h>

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
  for (const int ticks : {2, 5, 3}) {
    const TimedOperation timed(busy);
    clock.precise_ticks += ticks;
  }
  busy->FinishOperation(0);

  const auto snapshots = list->GetStaticDataList();
  const auto data = snapshots->GetByID(busy->GetId());
  EXPECT_EQ(snapshots->GetCount(), 2);
  EXPECT_EQ(data->GetCounter(), 3u);
  EXPECT_DOUBLE_EQ(data->GetTotalTime() * kSecondsPerDay, 1);
  EXPECT_DOUBLE_EQ(data->GetMaxTime() * kSecondsPerDay, 0.5);
  EXPECT_DOUBLE_EQ(data->GetMinTime() * kSecondsPerDay, 0.2);
  EXPECT_EQ(idle->GetMinTime(), 0);
}

TEST(HashFunction, IsCityHashOfTheBytesAlone) {
  const auto counters = MakePerformanceCounterList("HashFunction");
  const THashFunctionWithCounter hash(MakeRef<THashFunctionCityHash>(), counters);
  const std::string text(33, 'x');

  THashValue value = hash.CalcPointHash({1, 2});
  EXPECT_EQ(value, absl::hash_internal::CityHash64("\1\0\0\0\2\0\0\0", 8));
  const THashValue chained = absl::hash_internal::CityHash64WithSeed(text.data(), text.size(), value);
  hash.UpdateWithString(value, text);
  hash.UpdateWithString(value, "");
  hash.UpdateWithBuffer(value, text.data(), -1);
  EXPECT_EQ(value, chained);
  EXPECT_EQ(hash.CalcStringHash(""), 0x9AE16A3B2F90404Full);  // CityHash's published value for no bytes.
  hash.CalcBufferHash(text.data(), 32);

  std::vector<std::string> counted;
  const auto snapshots = counters->GetStaticDataList();
  for (const auto& [id, data] : *snapshots) counted.insert(counted.end(), data->GetCounter(), data->GetName());
  EXPECT_THAT(counted, testing::ElementsAre("SmallString", "BigString", "Point", "SmallBuffer"));
}

TEST(BatteryStatus, AnnouncesOnlyChangesAndStopsItsTimer) {
  test::FakeDesktop desktop;
  auto battery = MakeRef<TBatteryStatus>();
  test::Notifications changes(battery->GetChangeNotifier());
  desktop.TickTimers();
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_EQ(battery->GetStatic()->GetBatteryFullLifeTime(), -1);

  desktop.power.battery_life_percent = 40;
  desktop.TickTimers();
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(battery->GetStatic()->GetBatteryLifePercent(), 40);
  battery = nullptr;
  EXPECT_EQ(desktop.RunningTimers(), 0u);
}

TEST(SystemTime, KeepsItsOffsetUntilToldOfAChange) {
  test::FakeClock clock;
  clock.local_offset = 0.125;
  TSystemTimeProvider time;
  test::Notifications changes(time.GetSystemTimeChangedNotifier());
  clock.local_offset = -0.25;
  EXPECT_EQ(time.UTCToLocalTime(100), 100.125);
  EXPECT_EQ(time.UTCToLocalTime(0), 0);

  time.SystemTimeChanged();
  EXPECT_EQ(time.GetLocalTime(), clock.utc - 0.25);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(DownloadCounters, RollUpAndNeverGoNegative) {
  const auto total = MakeRef<TDownloadInfoSimple>();
  TDownloadInfoSimple child(total, 5, 0);
  child.Add(1, 1000);
  EXPECT_EQ(child.GetTileCount(), 6u);
  child.Reset();
  EXPECT_EQ(child.GetSize(), 0u);
  EXPECT_EQ(total->GetSize(), 1000u);

  TGlobalInternetState state;
  state.DecActiveCount();
  state.IncActiveCount();
  EXPECT_EQ(state.GetActiveCount(), 1);
}

}  // namespace
}  // namespace zav
