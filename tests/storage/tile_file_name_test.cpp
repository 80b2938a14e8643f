/*
 * Checks the relative paths that tiles get in a cache, in both directions. A generator, picked by
 * its numeric code, turns tile, zoom and version into a path and reads a path back into the three.
 * Malformed or out-of-range paths read back as no value, and codes without tile names give no
 * generator or raise.
 */
#include "storage/cache_types.h"

#include <gtest/gtest.h>

#include "core/exception.h"

namespace zav {
namespace {

Ref<ITileFileNameGenerator> Generator(int code, bool with_version_folder = true) {
  // The list is a temporary that ends with this statement, so the returned Ref has to keep the
  // generator alive by itself.
  return NameGeneratorOf(*MakeRef<TTileFileNameGeneratorsSimpleList>(), code, with_version_folder);
}

TEST(TileFileName, NamesAreWrittenAndParsedBack) {
  // For tile {1234, 2345} at zoom 12, codes 1 to 3 write zoom + 1 = 13, the others 12. Code 1
  // writes "t" and then a letter per zoom level: q, r, t or s for the x and y bits 00, 10, 01 or
  // 11. The folders of code 2 are 1234 / 1024 = 1 and 2345 / 1024 = 2; code 3 divides by 8 (154,
  // 293) and by 32 (38, 73).
  const struct {
    int code;
    TPoint tile;
    Zoom zoom;
    std::string name;
  } cases[] = {
      {1, {5, 2}, 3, R"(04\trtr)"},
      {1, {0, 0}, 0, R"(01\t)"},
      {1, {1, 1}, 1, R"(02\ts)"},
      {1, {3, 5}, 3, R"(04\ttrs)"},  // The published quadkey 213.
      {1, {8388607, 0}, 23, R"(24\t)" + std::string(23, 'r')},
      {1, {1234, 2345}, 12, R"(13\ttrqtrrtrtqrt)"},
      {2, {1234, 2345}, 12, R"(z13\1\x1234\2\y2345)"},
      {2, {0, 0}, 0, R"(z1\0\x0\0\y0)"},
      {3, {5, 2}, 3, R"(04\04-5-2)"},
      {3, {12, 30}, 5, R"(06\06-12-30)"},
      {3, {100, 50}, 7, R"(08\C31\08-100-050)"},
      {3, {511, 1}, 9, R"(10\E1500\10-511-001)"},
      {3, {1234, 2345}, 12, R"(10-154-293\13\H038073\13-1234-2345)"},
      {4, {1234, 2345}, 12, R"(z12\2345\1234)"},
      {4, {0, 0}, 0, R"(z0\0\0)"},
      {41, {1234, 2345}, 12, R"(z12\2345_1234)"},
      {42, {1234, 2345}, 12, R"(12\2345\1234)"},
      {43, {1234, 2345}, 12, R"(12\1234\2345)"},
  };
  for (const auto& [code, tile, zoom, name] : cases) {
    SCOPED_TRACE(name);
    const auto plain = Generator(code, false);
    const auto versioned = Generator(code);
    EXPECT_EQ(plain->GetTileFileNameByStoreString(tile, zoom, "3"), name);
    EXPECT_EQ(versioned->GetTileFileName(tile, zoom, nullptr), name);
    EXPECT_EQ(versioned->GetTileFileName(tile, zoom, MakeRef<TMapVersionInfo>("3")), "v3\\" + name);
    EXPECT_EQ(versioned->GetTilePoint(name), (ParsedTileName{tile, zoom, ""}));
    EXPECT_EQ(versioned->GetTilePoint("c:\\cache\\V3\\" + name + ".jpg"), (ParsedTileName{tile, zoom, "3"}));
    // Without version folders the "v3" is skipped, not reported.
    EXPECT_EQ(plain->GetTilePoint("v3\\" + name + ".tne"), (ParsedTileName{tile, zoom, ""}));
  }
  // Case does not matter, and the folders between are not compared with the coordinates: 5 / 1024
  // is 0, not 9.
  EXPECT_EQ(Generator(2)->GetTilePoint(R"(Z4\9\X5\9\Y2.JPG)"), (ParsedTileName{{5, 2}, 3, ""}));
  EXPECT_EQ(Generator(1)->GetTilePoint("TRTR"), (ParsedTileName{{5, 2}, 3, ""}));
}

TEST(TileFileName, DatabaseFilesHoldBlocks) {
  // One file covers 256 by 256 tiles: 1234 / 256 = 4 and 2345 / 256 = 9. The version "3" adds no
  // folder here.
  EXPECT_EQ(Generator(61)->GetTileFileNameByStoreString({1234, 2345}, 12, "3"), R"(z13\1\2\4.9)");
  EXPECT_EQ(Generator(71)->GetTileFileNameByStoreString({1234, 2345}, 12, "3"), R"(z13\1\2\4.9.sqlitedb)");
  // Only the block can be read back, as its first tile: 4 * 256 = 1024 and 9 * 256 = 2304.
  EXPECT_EQ(Generator(6)->GetTilePoint(R"(v3\z13\1\2\4.9.sdb)"), (ParsedTileName{{1024, 2304}, 12, ""}));

  const auto mbtiles = Generator(72);
  EXPECT_EQ(mbtiles->GetTileFileName({}, 0, nullptr), "MBtiles.sqlitedb");
  // A version object with an empty string still gets a folder, unlike a null version or an empty
  // store string.
  EXPECT_EQ(mbtiles->GetTileFileName({}, 0, MakeRef<TMapVersionInfo>("")), "v\\MBtiles.sqlitedb");
  EXPECT_EQ(mbtiles->GetTileFileNameByStoreString({}, 0, ""), "MBtiles.sqlitedb");
  EXPECT_EQ(mbtiles->GetTilePoint("v7\\MBtiles.sqlitedb"), (ParsedTileName{{}, 0, "7"}));
}

TEST(TileFileName, StrayNamesAreNoTiles) {
  // Zooms end at 23, so 25 letters or "z25" are one too many, and "z0" would be zoom -1. Both
  // 2147483648 and 8388608 * 256 are 2^31, one more than a signed 32-bit coordinate holds.
  const std::pair<int, std::string> cases[] = {
      {1, std::string(25, 't')},
      {1, "tqx.jpg"},
      {1, ""},
      {2, R"(z0\0\x0\0\y0)"},
      {2, R"(z25\0\x0\0\y0)"},
      {2, R"(z1\0\x2147483648\0\y0)"},
      {2, R"(az1\0\x0\0\y0)"},
      {2, R"(z1\0\x0\0\y0.)"},
      {3, "257-1-1"},
      {3, "04-5--2"},
      {42, R"(24\0\0)"},
      {43, R"(1\2)"},
      {6, R"(z1\0\0\8388608.0)"},
      {72, "MBtiles.sqlitedb-journal"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(Generator(code)->GetTilePoint(name), std::nullopt) << name;
}

TEST(TileFileName, SomeCodesHaveNoNames) {
  for (const int code : {5, 7, 8, 9}) EXPECT_FALSE(Generator(code));
  // 258 must not pass as 2, its low byte.
  for (const int code : {0, 10, 258}) EXPECT_THROW(Generator(code), EAssertionFailed);
}

}  // namespace
}  // namespace zav
