// What the tile-information cache answers for a look that may be as old as its caller allows, and no older.

#include "storage/caches/tile_info_mem_cache.h"
#include "storage/storage_fixture.h"
#include "support/fake_clock.h"

namespace zav::test {
namespace {

class RecentAnswers : public testing::Test {
 protected:
  bool Add(int x, const char* version = nullptr) {
    return cache_->Add({x, 0}, kZoom, Version(version), MakeRef<TTileInfoBasicNotExists>(Version(version)));
  }
  bool Recent(int x, uint32_t age_ms, const char* version = nullptr) {
    return static_cast<bool>(cache_->GetRecent({x, 0}, kZoom, Version(version), age_ms));
  }

  FakeClock clock_;
  const Ref<TTileInfoBasicMemCache> cache_ =
      MakeRef<TTileInfoBasicMemCache>(10, 5000, kClearOneByOne, nullptr, MakeFakePerformanceCounterList());
};

// Reading an entry, which renews its life, says nothing new of the tile.
TEST_F(RecentAnswers, AreAsOldAsTheStoragesAnswerWhateverWasReadSince) {
  clock_.ticks = UINT32_MAX - 500;
  Add(1);
  clock_.Advance(999);
  EXPECT_TRUE(cache_->Get({1, 0}, kZoom, nullptr, tiwVersion, /*refresh_ttl=*/true));
  EXPECT_TRUE(Recent(1, 1000));
  clock_.Advance(1);
  EXPECT_FALSE(Recent(1, 1000)) << "across the tick wrap";
  EXPECT_TRUE(Recent(1, 5000));
  Add(1);
  EXPECT_TRUE(Recent(1, 1));
  EXPECT_FALSE(Recent(1, 0));
  clock_.Advance(5001);
  EXPECT_FALSE(Recent(1, 10000)) << "an entry past its life";
}

TEST_F(RecentAnswers, VersionsMatchExactlyAndATileIsForgottenInAllOfThem) {
  Add(1, "a");
  Add(1, "b");
  Add(1);
  Add(2, "a");
  EXPECT_FALSE(Recent(1, 1000, "A"));
  cache_->Forget({1, 0}, kZoom);
  EXPECT_FALSE(Recent(1, 1000, "a") || Recent(1, 1000, "b") || Recent(1, 1000));
  EXPECT_TRUE(Recent(2, 1000, "a"));
}

}  // namespace
}  // namespace zav::test
