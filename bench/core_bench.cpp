#include <atomic>

#include "core/object_pool.h"
#include "support/bars.h"

namespace zav {
namespace {

struct Item : TObjectFromPoolBase {};

void CopyRef(benchmark::State& state) {
  const Ref<Item> item = MakeRef<Item>();
  for (auto _ : state) {
    Ref<Item> copy = item;
    benchmark::DoNotOptimize(copy);
  }
}

void CountAtomically(benchmark::State& state) {
  std::atomic<int32_t> count = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(++count);
    benchmark::DoNotOptimize(--count);
  }
}

double NotifyAllocations() {
  const auto notifier = MakeRef<TNotifierBase>();
  const Subscription listener(notifier, [] {});
  return bench::CountAllocations([&] { notifier->Notify(nullptr); });
}

double PoolHitAllocations() {
  ObjectPool<Item> pool("Items", MakeFakePerformanceCounterList(), MakeRef<TNotifierTime>(), MakeSyncSRWOrCS(), 1, 4);
  pool.Pull();
  return bench::CountAllocations([&] { pool.Pull(); });
}

RATIO("copying and dropping a Ref / bare atomic pair", CopyRef, CountAtomically, 1.5);
FIGURE("allocations of a notification", NotifyAllocations, 0);
FIGURE("allocations of a pool hit", PoolHitAllocations, 0);

}  // namespace
}  // namespace zav
