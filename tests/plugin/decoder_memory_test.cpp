// What decoding a tile takes of the editor's heap, through the built DLL: PNG chunks that change no pixel drawn, which
// must cost nothing, and a lack of memory inside a decoder, which passes and must leave no lasting hole.

#include <vector>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/text/format.h"
#include "plugin/support/dll_heap.h"
#include "plugin/support/hostile_tiles.h"
#include "plugin/support/scene.h"
#include "support/png_chunk.h"

namespace zav::test {
namespace {

using namespace std::string_literals;

constexpr TPoint kTile{kHomeTile.X + 1, kHomeTile.Y};
constexpr TPoint kCentre{(kTile.X - kHomeTile.X) * 256 + 128, (kTile.Y - kHomeTile.Y) * 256 + 128};
constexpr size_t kTileBytes = kFilledPngBytes;

// 16-bit RGBA, the deepest kind, opaque, with noise in the high bytes of most colours, so that 2048 pixels a side pack
// into about 16 MiB.
std::string DeepPng(int side) {
  std::string rows;
  rows.reserve(static_cast<size_t>(side) * (side * 8 + 1));
  uint32_t noise = 2463534242;
  for (int y = 0; y < side; ++y) {
    rows += '\0';  // No filter.
    for (int x = 0; x < side; ++x) {
      for (int colour = 0; colour < 3; ++colour) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        rows += colour < 2 || x % 2 == 1 ? static_cast<char>(noise) : '\x80';
        rows += '\0';
      }
      rows += "\xFF\xFF"s;
    }
  }
  const std::string header = BigEndian32(side) + BigEndian32(side) + "\x10\x06\0\0\0"s;
  return "\x89PNG\r\n\x1A\n"s + PngChunk("IHDR", header) + PngChunk("IDAT", Zipped(rows, 1)) + PngChunk("IEND", "");
}

// `chunk` after the header of `png`, or after its pixels.
std::string With(std::string png, std::string_view chunk, bool after_pixels = false) {
  return png.insert(after_pixels ? png.size() - 12 : 8 + 25, chunk);
}

std::string Filled(std::string_view type, std::string_view start, std::string_view before = "") {
  return PngFilledByAChunk(kTile, type, start, before);
}

TEST(DecoderMemoryFixtures, AreWhatTheyClaim) {
  const std::string deep = DeepPng(2048);
  EXPECT_GT(deep.size(), kTileBytes * 7 / 8);
  EXPECT_LT(deep.size(), kTileBytes * 9 / 8);
  EXPECT_EQ(Filled("sPLT", "").size(), kTileBytes);
}

// Each tile in a map of its own, beside ordinary tiles, with the first map on at the start.
class DecoderMemory : public Scene {
 protected:
  struct Tile {
    std::string what;
    std::string bytes;
    std::string extension = ".png";
  };

  void Install(const std::vector<Tile>& tiles) {
    for (int map = 0; map < std::ssize(tiles); ++map) {
      const std::string cache = Format("map%d", map + 2);
      installed_.AddMap(map + 2, tiles[map].extension == ".jpg" ? "Ext=.jpg" : "");
      installed_.AddTiles(cache, kHomeTiles, kLowestZoom, tiles[map].extension);
      installed_.Write("cache\\" + cache + Installation::TileName(kTile, kLowestZoom, tiles[map].extension),
                       tiles[map].bytes);
    }
    Start();
    Painted();  // The first draw loads what drawing needs.
  }

  void Show(int map) { editor_->Toggle(kFirstMapSwitch + 1 + map, true); }
  bool Drawn() const { return canvas_.At(kCentre) != kBlank; }
};

TEST_F(DecoderMemory, NoPngChunkThatChangesNoPixelTakesMoreHeapThanAnUnknownOne) {
  const std::string deep = DeepPng(2048);
  const std::string text = PngChunk("tEXt", "Comment\0Made by hand"s);
  const std::string profile = "Profile\0\0"s + Zipped(std::string(1000, '\1'), 9);
  std::vector<Tile> tiles{
      {"a 2048 px tile of 16-bit RGBA", deep},
      {"that tile with a text after its pixels", With(deep, text, true)},
      {"an unknown chunk of 16 MiB", Filled("juNK", "")},
  };
  const auto chunks = ChunksThatChangeNoPixel(profile);
  for (const auto& [type, start] : chunks) tiles.push_back({Format("a chunk %s of 16 MiB", type), Filled(type, start)});
  // Beside a gamma, a colour space can change the pixels and is kept: one that the decoder finds invalid at its start.
  const std::string gamma = PngChunk("gAMA", BigEndian32(45455));  // The screen's, which changes no pixel.
  tiles.push_back({"a colour profile of 16 MiB beside a gamma", Filled("iCCP", "Profile\0\0"s, gamma)});
  Install(tiles);
  const DllHeapWatch watch;
  std::vector<double> peaks;
  for (int map = 0; map < std::ssize(tiles); ++map) {
    SCOPED_TRACE(tiles[map].what);
    Show(map);
    peaks.push_back(DllHeapWatch::OnThisThread([&] { Painted(); }).peak_mib);
    EXPECT_TRUE(Drawn());
    if (map >= 2) {
      EXPECT_EQ(canvas_.At(kCentre), TilePixel(kTile, {128, 128}));
    }
  }
  // The storage's copy of the file holds the text's bytes too, and nothing else may.
  EXPECT_LE(peaks[1], peaks[0] + static_cast<double>(text.size()) / (1 << 20)) << "a text after the pixels";
  for (int map = 3; map < std::ssize(tiles); ++map) EXPECT_LE(peaks[map], peaks[2]) << tiles[map].what;
}

TEST_F(DecoderMemory, ATileRefusedMemoryInsideItsDecoderDuringOneDrawIsDrawnAtTheNext) {
  const struct {
    Tile tile;
    size_t refused_from;
  } cases[] = {
      // The decoder's own bitmap is refused, and for the smaller one only the conversion to 32 bits.
      {{"a PNG of 2048 px", Canvas({2048, 2048}, 0x336699).Encode(".png")}, 4 << 20},
      {{"a PNG of 1024 px", Canvas({1024, 1024}, 0x336699).Encode(".png")}, 4 << 20},
      {{"a JPEG of 1024 px", Canvas({1024, 1024}, 0x336699).Encode(".jpg"), ".jpg"}, 4 << 20},
      // A pooled bitmap, and the decoder's own table of the coefficients of a progressive JPEG refused.
      {{"a progressive JPEG of 256 px", JpegRepeatingAScan(1), ".jpg"}, 64 << 10},
  };
  std::vector<Tile> tiles;
  for (const auto& one : cases) tiles.push_back(one.tile);
  Install(tiles);
  const DllHeapWatch watch;
  for (int map = 0; map < std::ssize(cases); ++map) {
    SCOPED_TRACE(cases[map].tile.what);
    Show(map);
    EXPECT_GT(DllHeapWatch::OnThisThread([&] { Painted(); }, cases[map].refused_from).refused, 0);
    EXPECT_FALSE(Drawn());
    for (int draw = 0; draw < 2; ++draw) {
      Painted();
      EXPECT_TRUE(Drawn()) << draw;
    }
  }
}

}  // namespace
}  // namespace zav::test
