// The change count of a cache of decoded tiles, by which a repaint takes again what an earlier one found.

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "imaging/bitmap32_static_factory.h"
#include "storage/caches/mem_tile_cache.h"
#include "storage/ram/tile_storage_in_ram.h"
#include "storage/storage_fixture.h"
#include "support/fake_clock.h"

namespace zav::test {
namespace {

class DecodedTileChanges : public StorageFixture {
 protected:
  DecodedTileChanges() {
    settings_.CacheTypeCode = kCacheTypeRAM;
    settings_.MemCacheCapacity = 5;
    Open();
    cache_ = MakeRef<TMemTileCacheBitmap>(time_notifier_, storage_, sizes_, counters_);
  }

  void Put(TPoint tile) { cache_->AddTileToCache(bitmap_, tile, kZoom, nullptr); }
  // Whether a user who read `changes` and then found the bitmap may take it again.
  bool MayTakeAgain(uint64_t changes) const {
    Ref<IBitmap32Static> taken;
    const bool unchanged = cache_->UseIfUnchangedSince(changes, [&] { taken = bitmap_; });
    return unchanged && taken;
  }
  void Pass(uint32_t milliseconds) {
    time_notifier_->Notify(clock_.ticks);
    time_notifier_->Notify(clock_.Advance(milliseconds));
  }

  FakeClock clock_;
  const Ref<IMainMemCacheConfig> sizes_ = MakeRef<TMainMemCacheConfig>();
  const Ref<IBitmap32Static> bitmap_ = MakeRef<WritableBitmap>();
  Ref<TMemTileCacheBitmap> cache_;
};

// Each way in which the cache may let go of a bitmap, or change what a lookup finds, changes the count.
TEST_F(DecodedTileChanges, CountEveryChangeOfWhatTheCacheHolds) {
  const TTileStamp stamp{TTileInfoType::kExists, 10, 45000, ""};
  const struct {
    const char* what;
    std::function<void()> change;
  } kChanges[] = {
      {"another tile",
       [&] {
         Put({1, 1});
       }},
      {"the same tile again", [&] { Put(kTile); }},
      {"a hole in its place", [&] { cache_->AddHoleToCache(kTile, kZoom, nullptr, stamp); }},
      {"a tile on condition",
       [&] {
         cache_->AddTileToCache(bitmap_, {1, 1}, kZoom, nullptr, stamp);
       }},
      {"a deletion", [&] { cache_->DeleteTileFromCache(kTile, kZoom, nullptr, false); }},
      {"a deleted rectangle",
       [&] {
         cache_->DeleteTileRectFromCache({0, 0, 2, 2}, kZoom, nullptr, true);
       }},
      {"a clearing", [&] { cache_->Clear(); }},
      {"a change notice", [&] { Save("tile"); }},
      {"another capacity", [&] { sizes_->UICachePerZmp.Set(1); }},
  };
  for (const auto& [what, change] : kChanges) {
    SCOPED_TRACE(what);
    sizes_->UICachePerZmp.Set(5);
    Put(kTile);
    const uint64_t changes = cache_->GetChangeCount();
    ASSERT_TRUE(cache_->FindTile(kTile, kZoom, nullptr));
    EXPECT_FALSE(cache_->FindTile({2, 2}, kZoom, nullptr));  // Lookups change nothing.
    EXPECT_TRUE(MayTakeAgain(changes));
    change();
    EXPECT_FALSE(MayTakeAgain(changes));
  }
}

// Taking again counts as a hit, or a view that the user only repaints would be dropped 40 seconds after its first
// draw. Dropping them after the last is a change.
TEST_F(DecodedTileChanges, TakingAgainKeepsTheTilesUntilFortySecondsAfterTheLast) {
  Put(kTile);
  const uint64_t changes = cache_->GetChangeCount();
  ASSERT_TRUE(cache_->FindTile(kTile, kZoom, nullptr));
  for (int repaint = 0; repaint < 3; ++repaint) {
    Pass(39000);
    EXPECT_TRUE(MayTakeAgain(changes)) << repaint;
  }
  Pass(40000);
  EXPECT_FALSE(MayTakeAgain(changes));
  EXPECT_FALSE(cache_->FindTile(kTile, kZoom, nullptr));
}

// As a repaint on the editor's thread takes bitmaps again while the collector thread drops them and others decode new
// ones: a bitmap is taken only while the cache holds it, and is whole while it is held.
TEST_F(DecodedTileChanges, ATakenBitmapIsNeverOneThatWasFreed) {
  constexpr int kEnough = 50;
  const Ref<IBitmap32StaticFactory> bitmaps = MakeRef<TBitmap32StaticFactorySimple>();
  std::atomic<bool> done = false;
  std::thread collector([&] {
    for (uint32_t round = 0; !done; ++round) {
      cache_->AddTileToCache(bitmaps->BuildEmptyClear({4, 4}, round), kTile, kZoom, nullptr);
      if (round % 3 == 0) cache_->Clear();
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  });
  int taken = 0;
  int refused = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((taken < kEnough || refused < kEnough) && std::chrono::steady_clock::now() < end) {
    const uint64_t changes = cache_->GetChangeCount();
    auto found = cache_->FindTile(kTile, kZoom, nullptr);
    if (!found) continue;
    IBitmap32Static* const remembered = found->object.get();
    const TColor32 color = remembered->Pixels().front();
    // The lookup's own reference goes first, as a repaint keeps none between draws.
    found.reset();
    std::this_thread::yield();
    Ref<IBitmap32Static> held;
    if (!cache_->UseIfUnchangedSince(changes, [&] { held = remembered; })) {
      ++refused;
      continue;
    }
    ++taken;
    for (const TColor32 pixel : held->Pixels()) ASSERT_EQ(pixel, color);
  }
  done = true;
  collector.join();
  EXPECT_GE(taken, kEnough);
  EXPECT_GE(refused, kEnough);
}

}  // namespace
}  // namespace zav::test
