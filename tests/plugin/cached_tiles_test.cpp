// What the built DLL keeps of the tiles that it has drawn, and what a repaint of them takes: large tiles, and tiles of
// an MBTiles file that names its version.

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/support/dll_heap.h"
#include "plugin/support/scene.h"
#include "support/sqlite_file.h"

namespace zav::test {
namespace {

// One colour, which packs to a few kilobytes at any size.
std::string FlatPng(int side, uint32_t color) {
  const Canvas canvas({side, side});
  canvas.Fill(color);
  return canvas.Encode(".png");
}

class CachedTiles : public Scene {};

// A map's memory cache keeps 100 tiles. Where a tile is 2048 pixels wide, as flat ones from some tools are, 100 of
// them at their own size would take 1.6 GiB of a 32-bit process's 2.
TEST_F(CachedTiles, OfTwoThousandPixelsHoldNoMoreThanOrdinaryOnes) {
  constexpr int kViews = 27;  // Of three by two tiles: 162 of them.
  constexpr uint32_t kColor = 0x3366AA;
  const TRect strip{kHomeTile.X, kHomeTile.Y, kHomeTile.X + 3 * kViews + 1, kHomeTile.Y + 2};
  const struct {
    int map;
    int side;
  } kMaps[] = {{2, 256}, {3, 2048}};
  for (const auto& [map, side] : kMaps) {
    installed_.AddMap(map);
    const std::string bytes = FlatPng(side, kColor);
    for (int x = strip.Left; x < strip.Right; ++x) {
      for (int y = strip.Top; y < strip.Bottom; ++y) {
        installed_.Write(Format("cache\\map%d", map) + Installation::TileName({x, y}, kLowestZoom), bytes);
      }
    }
  }
  Editor& editor = Start();
  Painted();  // The first draw loads what drawing needs.
  const DllHeapWatch watch;
  HeapUse panned[2];
  HeapUse repainted[2];
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(kMaps[index].side);
    editor.Toggle(kFirstMapSwitch + kMaps[index].map - 1, true);
    panned[index] = DllHeapWatch::Of([&] {
      for (int view = 0; view < kViews; ++view) {
        editor.view = View::AtTile({kHomeTile.X + 3 * view, kHomeTile.Y}, kLowestZoom, kHomeSize);
        ASSERT_TRUE(Shows(Painted(), [](TPoint) { return kColor; })) << view;
      }
    });
    repainted[index] = DllHeapWatch::Of([&] { Painted(); });
  }
  EXPECT_LT(panned[1].held_mib - panned[0].held_mib, 64);
  // A repaint resamples no tile again, which would take some ten kilobytes of buffers for each.
  EXPECT_LT(repainted[1].taken_mib, repainted[0].taken_mib + 0.02);
}

// The tables and metadata as a common tool writes them, which names the version of its format in every file. The
// rows count from the north, as those of the map program's own files do.
void WriteMBTiles(const std::string& file, bool names_version) {
  CreateMBTilesTables(file);
  RunSql(file,
         "INSERT INTO metadata VALUES ('name','home'),('type','overlay'),('description','home'),('format','png'),"
         "('bounds','29.99,54.79,30.35,55.00'),('minzoom','11'),('maxzoom','11')");
  if (names_version) RunSql(file, "INSERT INTO metadata VALUES ('version','1.1')");
  for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
    for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
      RunSql(file, Format("INSERT INTO tiles VALUES (%d,%d,%d,?1)", kLowestZoom - 1, x, y), EncodeTile({x, y}, ".png"));
    }
  }
}

// Its tiles are of the version that it names, which need not be the map's.
TEST_F(CachedTiles, OfAnMBTilesFileThatNamesItsVersionAreNotReadAgain) {
  for (const bool names_version : {false, true}) {
    const int map = 2 + names_version;
    installed_.AddMap(map, "CacheType=72");
    const std::string folder = installed_.Write(Format("cache_MBtiles\\map%d\\MBtiles.sqlitedb", map), "");
    WriteMBTiles(folder, names_version);
  }
  Editor& editor = Start();
  Painted();
  const DllHeapWatch watch;
  for (const bool names_version : {false, true}) {
    SCOPED_TRACE(names_version);
    editor.Toggle(kFirstMapSwitch + 1 + names_version, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
    // Decoding one tile would take a quarter of a mebibyte for its pixels alone.
    const HeapUse repaint = DllHeapWatch::Of([&] { EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)); });
    EXPECT_LT(repaint.taken_mib, 0.1);
  }
}

}  // namespace
}  // namespace zav::test
