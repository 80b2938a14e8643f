// Randomly damaged database files neither crash nor hang a reader, and cost only their own tiles.
#include <random>

#include "storage/storage_fixture.h"

namespace zav::test {
namespace {

constexpr int kCopies = 150;
constexpr int kTileCount = 60;
constexpr int kStep = 5;  // Between the tiles that are read.
constexpr int kTilesRead = kTileCount / kStep;
constexpr size_t kPageSize = 1024;

// Half of the damage goes to the starts of pages, where links, counts and offsets are.
std::string Damaged(std::string bytes, unsigned seed) {
  std::mt19937 random(seed);
  const size_t reach = seed % 4 == 0 ? 4 * kPageSize : bytes.size();
  for (unsigned left = 1 + random() % (reach / kPageSize); left > 0; --left) {
    const size_t page = random() % (reach / kPageSize) * kPageSize;
    const size_t offset = random() % (left % 2 ? 96 : kPageSize);
    bytes[page + offset] = static_cast<char>(random() % (seed % 3 == 0 ? 16 : 256));
  }
  if (seed % 25 == 0) bytes.resize(random() % bytes.size());
  return bytes;
}

class DamagedDatabase : public StorageFixture, public testing::WithParamInterface<int> {
 protected:
  static TPoint Tile(int i) { return {i % 8, i / 8}; }
  // Some fit into a leaf, and some take a chain of pages.
  static std::string Bytes(int i) { return std::string(i % 6 == 0 ? 5000 : 100, static_cast<char>('A' + i)); }

  int CountIntactTiles() {
    Open();
    int intact = 0;
    for (int i = 0; i < kTileCount; i += kStep) intact += Read("1", Tile(i)) == Bytes(i);
    IgnoreErrors([&] { Scan(); });
    storage_->GetTileRectInfo({0, 0, 2, 1}, kZoom, Version("1"));
    storage_ = nullptr;
    return intact;
  }
};

TEST_P(DamagedDatabase, IsLoggedAndCostsOnlyItsOwnTiles) {
  settings_.CacheTypeCode = GetParam();
  settings_.UseMemCache = false;
  Open();
  for (int i = 0; i < kTileCount; ++i) ASSERT_TRUE(Save(Bytes(i), "1", 0, Tile(i)));
  storage_ = nullptr;
  const auto files = folder_.Contents();
  const auto database = std::ranges::find_if(files, [](const auto& file) {
    return file.first.ends_with(".sdb") || file.first.ends_with(".sdbv") || file.first.ends_with(".sqlitedb");
  });
  ASSERT_NE(database, files.end());
  const auto& [name, sound] = *database;

  int partly_read = 0;
  for (unsigned seed = 0; seed < kCopies; ++seed) {
    SCOPED_TRACE(seed);
    folder_.Write(name, Damaged(sound, seed));
    const int intact = CountIntactTiles();
    partly_read += intact > 0 && intact < kTilesRead;
  }
  EXPECT_GT(partly_read, kCopies / 10);
  EXPECT_TRUE(std::ranges::any_of(folder_.Contents(), [](const auto& file) { return file.first.ends_with(".log"); }));

  folder_.Write(name, sound);
  EXPECT_EQ(CountIntactTiles(), kTilesRead);
}

INSTANTIATE_TEST_SUITE_P(Databases, DamagedDatabase,
                         testing::Values(kCacheTypeBerkeleyDB, kCacheTypeBerkeleyDBVersioned, kCacheTypeSQLite,
                                         kCacheTypeMBtiles));

}  // namespace
}  // namespace zav::test
