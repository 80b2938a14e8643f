/*
 * Runs the storage contract on the RAM type, then tests the two memory caches more closely. The
 * first cache holds tile information and is also where the RAM storage keeps its tiles, so an
 * evicted entry is a lost tile. The second holds decoded bitmaps and listens to the storage,
 * dropping what a save or a rebuild has made stale. Time moves only through the fake clock, and
 * purges run when the time notifier is told of it.
 */
#include "storage/caches/mem_tile_cache.h"
#include "storage/ram/tile_storage_in_ram.h"
#include "storage/storage_contract.h"
#include "support/fake_clock.h"

namespace zav::test {
namespace {

// Versions stay apart although the setting is off. Listing and moving them follow is_versioned, so
// both are expected to be missing.
INSTANTIATE_TEST_SUITE_P(RAM, StorageContract,
                         testing::Values(StorageKind{
                             .code = kCacheTypeRAM, .keeps_versions_apart = true, .scans = false, .persists = false}));

class InMemory : public StorageFixture {
 protected:
  void OpenRAM(int capacity, int strategy = kClearOneByOne) {
    settings_.CacheTypeCode = kCacheTypeRAM;
    settings_.MemCacheCapacity = capacity;
    settings_.MemCacheTTL = 1000;
    settings_.MemCacheClearStrategy = strategy;
    Open();
  }
  // Goes straight to the memory cache, past the storage, and so gets false where the storage would
  // raise.
  bool Add(int x, const char* version = nullptr, TSaveTileFlags flags = 0) {
    return mem_cache_->Add({x, 0}, kZoom, Version(version), MakeRef<TTileInfoBasicTNE>(nullptr, 0), flags);
  }
  bool Has(int x, const char* version = nullptr, bool refresh = false) {
    return static_cast<bool>(mem_cache_->Get({x, 0}, kZoom, Version(version), tiwVersion, refresh));
  }
  // Notifies before and after the step, so that listeners see both ends of the interval.
  void Pass(uint32_t milliseconds) {
    time_notifier_->Notify(clock_.ticks);
    time_notifier_->Notify(clock_.Advance(milliseconds));
  }

  FakeClock clock_;
};

TEST_F(InMemory, EntriesExpireAndAreEvictedAcrossTheTickWrap) {
  OpenRAM(2, kClearAllWithOldest);
  // The ticks wrap during the later step of 1000: 600 ms from here is still below the maximum,
  // 1600 ms is 499 past zero.
  clock_.ticks = UINT32_MAX - 1100;
  Add(1);
  clock_.Advance(600);
  Add(2);
  Add(3);
  EXPECT_TRUE(!Has(1) && Has(2) && Has(3));
  clock_.Advance(1000);
  // At an age of exactly 1000 an entry still lives. This look renews 2 but not 3, so one more
  // millisecond ends only 3.
  EXPECT_TRUE(Has(2, nullptr, true));
  clock_.Advance(1);
  EXPECT_TRUE(Has(2) && !Has(3));
  EXPECT_FALSE(Add(2, nullptr, stfKeepExisting));
  // An expired entry doesn't count as existing, so it can't block the add.
  EXPECT_TRUE(Add(3, nullptr, stfKeepExisting));
}

TEST_F(InMemory, VersionsMatchExactlyOnlyWhenRead) {
  OpenRAM(5);
  Add(1, "ABC");
  EXPECT_FALSE(Has(1, "abc"));
  EXPECT_FALSE(mem_cache_->Get({1, 0}, kZoom, Version("ABC"), tiwData, false));
  // Adding and removing ignore case, unlike reading: "abc" takes the place of "ABC", and "Abc"
  // removes it.
  Add(1, "abc");
  EXPECT_TRUE(Has(1, "abc") && !Has(1, "ABC"));
  mem_cache_->Remove({1, 0}, kZoom, Version("Abc"));
  EXPECT_FALSE(Has(1, "abc"));
}

TEST_F(InMemory, ThePurgeFollowsTheStrategy) {
  const struct {
    int strategy;
    bool keeps_old, keeps_new;
  } cases[] = {{kClearAllWithOldest, false, false}, {kClearAllWithNewest, true, true}, {kClearOneByOne, false, true}};
  for (const auto& [strategy, keeps_old, keeps_new] : cases) {
    OpenRAM(5, strategy);
    const Ref<ITileInfoBasic> old = MakeRef<TTileInfoBasicNotExists>();
    mem_cache_->Add({1, 0}, kZoom, nullptr, old);
    Pass(600);
    Add(2);
    Pass(600);
    // Get() hides an expired entry whether or not it is still held, so the reference count tells.
    // At 1200 ms the old entry is past its life of 1000, while the new one is 600 old.
    EXPECT_EQ(old->GetRefCount() > 1, keeps_old) << strategy;
    EXPECT_EQ(Has(2), keeps_new) << strategy;
    Pass(1100);
    EXPECT_EQ(old->GetRefCount(), 1);
  }
}

TEST_F(InMemory, ReadingEvictsNothing) {
  OpenRAM(1);
  Save("tile");
  // If a miss were remembered, it would push the only tile out of a cache of one.
  Read(nullptr, {1, 1});
  storage_->GetTileRectInfo({0, 0, 3, 3}, kZoom, nullptr);
  EXPECT_EQ(Read(), "tile");
  storage_->ClearMemCache();
  EXPECT_EQ(Read(), "nothing");
}

TEST_F(InMemory, WithoutCapacityOnlyTheStorageRaises) {
  OpenRAM(0);
  EXPECT_FALSE(Add(1));
  EXPECT_RAISES(Save("tile"), ETileInfoBasicMemCache, "Can't add TileInfo to MemCache!");
}

TEST_F(InMemory, LogNamesParseBack) {
  OpenRAM(1);
  const std::string name = storage_->GetTileNameForLog({5, 7}, 2, Version("2013"), true);
  // Names count zooms from one, so zoom 2 gives z3. Parsing checks the name against the zoom it is
  // given.
  EXPECT_EQ(name, R"(:: memory\z3\x5\y7.jpg ::2013)");
  EXPECT_EQ(storage_->GetTileXYFromNameForLog(name, 2), (TPoint{5, 7}));
  EXPECT_THROW(storage_->GetTileXYFromNameForLog(name, 3), EAssertionFailed);
}

class DecodedTiles : public InMemory {
 protected:
  DecodedTiles() {
    OpenRAM(5);
    cache_ = MakeRef<TMemTileCacheBitmap>(time_notifier_, storage_, sizes_, counters_);
  }
  void Put(TPoint tile, const char* version = nullptr) {
    cache_->AddTileToCache(bitmap_, tile, kZoom, Version(version));
  }
  bool Holds(TPoint tile, const char* version = nullptr) {
    return cache_->TryLoadTileFromCache(tile, kZoom, Version(version)) == bitmap_;
  }

  const Ref<IMainMemCacheConfig> sizes_ = MakeRef<TMainMemCacheConfig>();
  const Ref<IBitmap32Static> bitmap_ = MakeRef<WritableBitmap>();
  Ref<TMemTileCacheBitmap> cache_;
};

TEST_F(DecodedTiles, ForgetWhatChanged) {
  // In hexadecimal the two Y values are 929 and 9290, so one key may begin like the other.
  // Forgetting every version of a tile must not take this one along.
  const TPoint longer_key{kTile.X, kTile.Y * 16};
  Put(kTile);
  Put(kTile, "2013");
  Put(longer_key);
  Save("tile", "other");
  EXPECT_TRUE(!Holds(kTile) && !Holds(kTile, "2013") && Holds(longer_key));

  Put({1, 1});
  cache_->DeleteTileRectFromCache({0, 0, 2, 2}, kZoom, nullptr, true);
  EXPECT_TRUE(!Holds({1, 1}) && Holds(longer_key));
  // The key lies far outside both rectangles. The one two tiles wide leaves it, the one three wide
  // drops it too.
  cache_->DeleteTileRectFromCache({0, 0, 3, 1}, kZoom, nullptr, true);
  EXPECT_FALSE(Holds(longer_key));

  Put(kTile);
  config_->SetNameInCache("other");
  EXPECT_FALSE(Holds(kTile));
}

// A hole, or a tile that holds only while the storage says the same of it, goes on a change notice like any tile.
TEST_F(DecodedTiles, KeepWhatHoldsOnConditionWithItsStamp) {
  const TTileStamp stamp{TTileInfoType::kExists, 10, 45000, "2013"};
  cache_->AddHoleToCache(kTile, kZoom, nullptr, stamp);
  cache_->AddTileToCache(bitmap_, {1, 1}, kZoom, nullptr, stamp);
  // A hole is an entry without an object, while an unknown tile gives no entry at all. Callers
  // must tell these apart.
  const auto hole = cache_->FindTile(kTile, kZoom, nullptr);
  ASSERT_TRUE(hole && hole->stamp);
  EXPECT_TRUE(!hole->object && *hole->stamp == stamp);
  EXPECT_TRUE(Holds({1, 1}) && cache_->FindTile({1, 1}, kZoom, nullptr)->stamp == stamp);
  Put({2, 2});
  EXPECT_FALSE(cache_->FindTile({2, 2}, kZoom, nullptr)->stamp);
  EXPECT_FALSE(cache_->FindTile({3, 3}, kZoom, nullptr));

  Save("tile");
  Save("tile", nullptr, 0, {1, 1});
  EXPECT_FALSE(cache_->FindTile(kTile, kZoom, nullptr) || cache_->FindTile({1, 1}, kZoom, nullptr));
}

TEST_F(DecodedTiles, KeepTheConfiguredNumber) {
  sizes_->UICachePerZmp.Set(2);
  for (const int x : {3, 1, 2}) Put({x, 0});
  // Tile 3 came first, yet 1 goes: among tiles put at the same tick, arrival doesn't decide.
  EXPECT_TRUE(!Holds({1, 0}) && Holds({2, 0}) && Holds({3, 0}));
  sizes_->UICachePerZmp.Set(0);
  Put({4, 0});
  EXPECT_EQ(bitmap_->GetRefCount(), 1);
}

TEST_F(DecodedTiles, GoFortySecondsAfterTheLastHit) {
  Put(kTile);
  // A tile not yet hit outlasts this step. From the first hit on, 39000 ms keeps it and exactly
  // 40000 ms ends it.
  Pass(50000);
  EXPECT_TRUE(Holds(kTile));
  Pass(39000);
  EXPECT_TRUE(Holds(kTile));
  Pass(40000);
  EXPECT_FALSE(Holds(kTile));
}

}  // namespace
}  // namespace zav::test
