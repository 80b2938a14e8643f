// A tile that did not decode, repaired afterwards by another program, drawn through the built DLL. The DLL hears of
// no change made outside it: the map program writes the caches from its own process.

#include <windows.h>

#include "core/text/format.h"
#include "maps/map_type.h"
#include "plugin/support/filled_caches.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

constexpr TPoint kDamagedTile{kHomeTile.X + 1, kHomeTile.Y};

// What a map saw of a hole holds this long.
constexpr DWORD kLookHolds = TMapType::kLookHoldsMs + 100;

// As a reader finds a tile that is still being written.
std::string HalfOf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

// The home tiles, with a hole in the damaged tile's place.
testing::AssertionResult ShowsHole(const Canvas& canvas) {
  return Shows(canvas, [](TPoint point) {
    const TPoint tile{kHomeTile.X + point.X / 256, kHomeTile.Y + point.Y / 256};
    return tile == kDamagedTile ? kBlank : TilePixel(tile, {point.X & 255, point.Y & 255});
  });
}

class RepairedTiles : public Scene {};

TEST_F(RepairedTiles, AreDrawnFromFiles) {
  const std::string name = "cache\\map1" + Installation::TileName(kDamagedTile, kLowestZoom);
  const std::string tile = EncodeTile(kDamagedTile, ".png");
  installed_.Write(name, HalfOf(tile));
  Start();
  for (int draw = 0; draw < 2; ++draw) EXPECT_TRUE(ShowsHole(Painted())) << draw;
  installed_.Write(name, tile);
  Sleep(kLookHolds);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
}

// Their storages remember what they read for a while, which a repaint keeps from running out.
TEST_F(RepairedTiles, AreDrawnFromDatabases) {
  for (const int type : kDatabaseCacheTypes) installed_.AddMap(type, Format("CacheType=%d", type));
  const auto damaged = [](TPoint tile) {
    const std::string bytes = EncodeTile(tile, ".png");
    return tile == kDamagedTile ? HalfOf(bytes) : bytes;
  };
  FillCaches(installed_, kHomeTiles, damaged);
  Editor& editor = Start();
  for (int map = 1; map <= std::ssize(kDatabaseCacheTypes); ++map) {
    editor.Toggle(kFirstMapSwitch + map, true);
    for (int draw = 0; draw < 2; ++draw) EXPECT_TRUE(ShowsHole(Painted())) << kDatabaseCacheTypes[map - 1];
  }
  FillCaches(installed_);
  // A Berkeley DB file that was looked at within the last quarter of a second is taken to be as it was then.
  Sleep(std::max<DWORD>(300, kLookHolds));
  for (int map = 1; map <= std::ssize(kDatabaseCacheTypes); ++map) {
    editor.Toggle(kFirstMapSwitch + map, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)) << kDatabaseCacheTypes[map - 1];
  }
}

}  // namespace
}  // namespace zav::test
