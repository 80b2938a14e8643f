/*
 * Checks a pool that takes objects back when their last reference goes and adjusts its stock when
 * the time notifier passes. Pull hands out a parked object or makes a new one, and a release
 * resets the object before parking it. A due check then refills or trims the stock. The global
 * count covers parked and held objects alike, so it reveals leaks and trimming.
 */
#include "core/object_pool.h"

#include <algorithm>
#include <list>

#include "platform/thread.h"
#include "support/expect.h"

namespace zav {
namespace {

std::atomic<int> alive = 0;

struct Item : TObjectFromPoolBase {
  Item() { ++alive; }
  ~Item() override { --alive; }
  // Dropping next here may send another object back to the pool in the middle of this reset.
  void ResetForPool() noexcept override {
    next = nullptr;
    used = false;
  }
  void PrepareAhead() noexcept override { prepared = true; }

  Ref<Item> next;
  bool used = false;
  // Not cleared by the reset, so it keeps telling whether a refill made the object.
  bool prepared = false;
};

class Pool : public testing::Test {
 protected:
  // Runs after the test's locals are gone, so an object that still exists has leaked.
  ~Pool() override { EXPECT_EQ(alive, 0); }

  Ref<ObjectPool<Item>> Make(int minimum, int maximum) {
    return MakeRef<ObjectPool<Item>>("Items", MakeFakePerformanceCounterList(), time_, MakeSyncSRWOrCS(), minimum,
                                     maximum);
  }
  void Tick() { time_->Notify(now_ += 30000); }
  // Holds the objects together before releasing them, so the pool ends up with at least that many
  // parked.
  static void Use(ObjectPool<Item>& pool, int count) {
    std::vector<Ref<Item>> held;
    while (count-- > 0) held.push_back(pool.Pull());
  }

  const Ref<TNotifierTime> time_ = MakeRef<TNotifierTime>();
  uint32_t now_ = 0;
};

TEST_F(Pool, ResetsParksAndReusesAndIsOutlivedByItsObjects) {
  auto pool = Make(1, 4);
  auto item = pool->Pull();
  item->next = pool->Pull();
  Item* const address = item.get();
  item = nullptr;
  EXPECT_EQ(pool->GetFreeCount(), 2);
  // A parked object has no owner, and taking a new reference to it is refused.
  EXPECT_THROW(Ref<Item> parked = address, EAssertionFailed);

  item = pool->Pull();
  // The object parked last comes out first: next was parked during the reset of item, hence before
  // it.
  EXPECT_EQ(item, address);
  EXPECT_FALSE(item->next);
  pool = nullptr;
  // Dropping the pool frees the parked object, while the one still held stays usable.
  EXPECT_EQ(alive, 1);
}

TEST_F(Pool, RefillsAndTrimsWithoutLeaking) {
  const auto pool = Make(16, 128);
  Tick();
  // Halfway between 16 and 128 is 72: a refill stops just above it at 73, and trimming 200 objects
  // stops just below it at 71. Having 128 does not exceed the maximum, so nothing is trimmed then.
  EXPECT_EQ(alive, 73);
  Use(*pool, 128);
  Tick();
  EXPECT_EQ(alive, 128);
  Use(*pool, 200);
  Tick();
  EXPECT_EQ(alive, 71);
  EXPECT_EQ(pool->GetFreeCount(), 71);
  EXPECT_THROW(Make(4, 4), EAssertionFailed);
}

TEST_F(Pool, ReadiesWhatARefillMakesButNotWhatAPullMakes) {
  const auto pool = Make(2, 4);
  const Ref<Item> made_on_demand = pool->Pull();
  Tick();
  std::vector<Ref<Item>> made_ahead;
  while (pool->GetFreeCount() > 0) made_ahead.push_back(pool->Pull());
  EXPECT_EQ(made_ahead.size(), 4);
  EXPECT_TRUE(std::ranges::all_of(made_ahead, &Item::prepared));
  EXPECT_FALSE(made_on_demand->prepared);
  EXPECT_FALSE(pool->Pull()->prepared);
}

// A stock of 73: what a pull that leaves 35 asks for is made at the next pass, long before the next check.
TEST_F(Pool, MakesUpItsStockAtThePassThatAShortPullAsksFor) {
  const auto pool = Make(16, 128);
  Tick();
  std::vector<Ref<Item>> held;
  while (pool->GetFreeCount() > 36) held.push_back(pool->Pull());
  // With 36 free nothing is asked for. The next pull leaves 35 and raises the request, and the one
  // after it adds no second.
  EXPECT_FALSE(time_->WaitForRequest(0));
  held.push_back(pool->Pull());
  held.push_back(pool->Pull());
  EXPECT_TRUE(time_->WaitForRequest(0));
  EXPECT_FALSE(time_->WaitForRequest(0)) << "One shortfall, one request";
  time_->Notify(now_ + 1);
  std::vector<Ref<Item>> stock;
  while (pool->GetFreeCount() > 0) stock.push_back(pool->Pull());
  EXPECT_EQ(stock.size(), 73);
  EXPECT_TRUE(std::ranges::all_of(stock, &Item::prepared));
}

TEST_F(Pool, GivesBackWhatItHoldsBeyondItsStockOnceNobodyPulls) {
  const auto pool = Make(16, 128);
  Tick();
  Use(*pool, 100);
  // Answers the request raised by the pulls, without reaching the next regular check.
  time_->Notify(now_ + 1);
  Tick();
  EXPECT_EQ(alive, 100) << "It was pulled from since the last check";
  Tick();
  // No pull came between the last two checks, so the surplus over 73 goes.
  EXPECT_EQ(alive, 73);
  Tick();
  EXPECT_EQ(alive, 73);
}

TEST_F(Pool, TrimsToNothingWhenItsTargetIsZero) {
  // The midpoint of 0 and 1 rounds down to 0, so three parked objects are trimmed away entirely.
  const auto pool = Make(0, 1);
  Use(*pool, 3);
  Tick();
  EXPECT_EQ(alive, 0);
}

TEST_F(Pool, NeverHandsOutAnObjectInUseOrInMidReset) {
  const auto pool = Make(1, 2);
  std::atomic<int> dirty = 0;
  std::atomic<int> readied = 0;
  std::list<platform::Thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int round = 0; round < 3000; ++round) {
        const Ref<Item> item = pool->Pull();
        // The old value is true if another thread holds the object too or if it came out before
        // its reset was done.
        dirty += std::exchange(item->used, true);
        readied += item->prepared;  // Read while the ticking thread readies others.
      }
    });
  }
  for (int i = 0; i < 3000; ++i) Tick();
  // The threads must have ended before the result is read.
  threads.clear();
  EXPECT_EQ(dirty, 0);
}

}  // namespace
}  // namespace zav
