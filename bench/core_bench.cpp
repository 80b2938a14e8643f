/*
 * Sets copying a reference against two bare atomic operations, and counts the allocations of a
 * notification and of a pool hit. Objects are made and subscribed before the count begins, so only
 * the call in question is charged.
 */
#include <atomic>

#include "core/object_pool.h"
#include "support/bars.h"

namespace zav {
namespace {

struct Item : TObjectFromPoolBase {};

void BM_CopyRef(benchmark::State& state) {
  const Ref<Item> item = MakeRef<Item>();
  for (auto _ : state) {
    Ref<Item> copy = item;
    benchmark::DoNotOptimize(copy);
  }
}

void BM_BareAtomicPair(benchmark::State& state) {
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
  // This first Pull runs outside the count, and its result is dropped at once, which leaves the
  // pool an item for the counted Pull.
  pool.Pull();
  return bench::CountAllocations([&] { pool.Pull(); });
}

RATIO("copying and dropping a Ref / bare atomic pair", BM_CopyRef, BM_BareAtomicPair, 1.5);
FIGURE("allocations of a notification", NotifyAllocations, 0);
FIGURE("allocations of a pool hit", PoolHitAllocations, 0);

}  // namespace
}  // namespace zav
