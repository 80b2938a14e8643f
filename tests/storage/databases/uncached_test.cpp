// A map may ask for the tile-information cache and give it no room; its database storage then reads every time.
#include "storage/storage_fixture.h"

namespace zav::test {
namespace {

class WithoutCacheRoom : public StorageFixture, public testing::WithParamInterface<int> {};

TEST_P(WithoutCacheRoom, TheStorageWorksUncached) {
  settings_.CacheTypeCode = GetParam();
  settings_.IsVersioned = true;
  settings_.MemCacheCapacity = 0;
  Open();
  ASSERT_TRUE(mem_cache_);
  EXPECT_EQ(Read("1"), "nothing");
  EXPECT_TRUE(Save("tile", "1"));
  EXPECT_EQ(Read("1") + Read("2"), "tilenothing");
  EXPECT_TRUE(Save("", "1"));
  EXPECT_EQ(Read("1"), "marker");
  EXPECT_TRUE(Delete("1"));
  EXPECT_EQ(Read("1"), "nothing");
}

INSTANTIATE_TEST_SUITE_P(Databases, WithoutCacheRoom,
                         testing::Values(kCacheTypeBerkeleyDBVersioned, kCacheTypeSQLite, kCacheTypeMBtiles,
                                         kCacheTypeDBMS));

}  // namespace
}  // namespace zav::test
