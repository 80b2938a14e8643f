// JPEG tiles of 2048 pixels whose scans would cost seconds, among ordinary ones, drawn through the built DLL: those
// that ask more of the decoder than their picture is worth are holes, and sound ones of as many scans are drawn.

#include "plugin/support/costly_jpegs.h"
#include "core/text/format.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

constexpr TPoint kCostlyTile{kHomeTile.X + 1, kHomeTile.Y};

// Their cost is out of all proportion to their bytes.
TEST(CostlyJpegFixtures, AreSmall) {
  EXPECT_LT(CostlyJpegTile(CostlyJpeg::kProgressiveRepeats).size(), 64 << 10);
  EXPECT_LT(CostlyJpegTile(CostlyJpeg::kSequentialFlatRepeats).size(), 16 << 10);
}

class CostlyJpegs : public Scene {};

TEST_F(CostlyJpegs, AreHolesAndSoundOnesOfAsManyScansAreDrawn) {
  const struct {
    const char* what;
    std::string bytes;
    bool drawn;
  } tiles[] = {
      {"500 progressive scans of blocks that hold only their last coefficient",
       CostlyJpegTile(CostlyJpeg::kProgressiveRepeats), false},
      {"a sequential scan of grey, then one of all three components 330 times",
       CostlyJpegTile(CostlyJpeg::kSequentialRepeats), false},
      {"the same of a flat picture, in a few kilobytes", CostlyJpegTile(CostlyJpeg::kSequentialFlatRepeats), false},
      {"the same in Huffman codes", CostlyJpegTile(CostlyJpeg::kSequentialHuffmanRepeats), false},
      {"each coefficient of three components alone, in two bits", JpegTileOfEachCoefficientAlone(), true},
  };
  for (int map = 0; map < std::ssize(tiles); ++map) {
    const std::string cache = Format("map%d", map + 2);
    installed_.AddMap(map + 2, "Ext=.jpg");
    installed_.AddTiles(cache, kHomeTiles, kLowestZoom, ".jpg");
    installed_.Write("cache\\" + cache + Installation::TileName(kCostlyTile, kLowestZoom, ".jpg"), tiles[map].bytes);
  }
  Editor& editor = Start();
  for (int map = 0; map < std::ssize(tiles); ++map) {
    SCOPED_TRACE(tiles[map].what);
    editor.Toggle(kFirstMapSwitch + 1 + map, true);
    const Canvas& canvas = Painted();
    for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
      for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
        const TPoint centre{(x - kHomeTile.X) * 256 + 128, (y - kHomeTile.Y) * 256 + 128};
        const bool hole = x == kCostlyTile.X && y == kCostlyTile.Y && !tiles[map].drawn;
        EXPECT_EQ(canvas.At(centre) == kBlank, hole) << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace zav::test
