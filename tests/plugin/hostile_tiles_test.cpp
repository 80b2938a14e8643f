// Tiles made to take the editor's memory, among ordinary ones, drawn through the built DLL.

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/support/dll_heap.h"
#include "plugin/support/hostile_tiles.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

constexpr TPoint kHostileTile{kHomeTile.X + 1, kHomeTile.Y};

struct Hostile {
  const char* what;
  std::string params;
  std::string extension;
  std::string bytes;
  bool drawn = false;  // Decoded, once what it holds beside its pixels is left out.
};

TEST(HostileFixtures, AreWhatTheyClaim) {
  const std::string bomb = ZlibBomb();
  EXPECT_LT(bomb.size(), 1100000);
  std::vector<uint8_t> chunk(1 << 20);
  z_stream stream{};
  ASSERT_EQ(inflateInit(&stream), Z_OK);
  stream.next_in = reinterpret_cast<const Bytef*>(bomb.data());
  stream.avail_in = bomb.size();
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    result = inflate(&stream, Z_NO_FLUSH);
  }
  inflateEnd(&stream);
  EXPECT_EQ(result, Z_STREAM_END);
  EXPECT_EQ(stream.total_out, uint64_t{1} << 30);
  EXPECT_LT(JpegClaiming(16000).size(), 1000);
  EXPECT_EQ(PngWithATextClaiming(400 << 20).size(), 57);
}

class HostileTiles : public Scene {};

TEST_F(HostileTiles, TakeLittleMemoryAndThoseNotDecodedAreHoles) {
  const Hostile hostiles[] = {
      {"a 1 MB zlib tile of 1 GiB in a cache that unpacks its tiles", "TileCompressionMode=2", ".png", ZlibBomb()},
      // A gigabyte of bitmap, which a 32-bit process can seldom give at once, and a quarter of that, which it can.
      {"a JPEG that claims 16000 x 16000 pixels", "Ext=.jpg", ".jpg", JpegClaiming(16000)},
      {"a JPEG that claims 8000 x 8000 pixels", "Ext=.jpg", ".jpg", JpegClaiming(8000)},
      // Within what its bytes can pack, at deflate's best.
      {"a PNG of 4096 x 4096 pixels", "", ".png", Canvas({4096, 4096}, 0x336699).Encode(".png")},
      // Each scan is a pass over every block, and the decoder takes no more of them than a picture is worth.
      {"a progressive JPEG that repeats a scan 30000 times", "Ext=.jpg", ".jpg", JpegRepeatingAScan(30000)},
      {"a progressive JPEG that repeats a scan 400 times", "Ext=.jpg", ".jpg", JpegRepeatingAScan(400)},
      {"a PNG of 57 bytes whose text claims 400 MiB", "", ".png", PngWithATextClaiming(400 << 20)},
      {"a PNG with 500 compressed texts of 1 MiB", "", ".png",
       WithCompressedTexts(Canvas({256, 256}, 0x336699).Encode(".png"), 500), true},
  };
  for (int map = 0; map < std::ssize(hostiles); ++map) {
    const Hostile& hostile = hostiles[map];
    const std::string cache = Format("map%d", map + 2);
    installed_.AddMap(map + 2, hostile.params);
    installed_.AddTiles(cache, kHomeTiles, kLowestZoom, hostile.extension);
    installed_.Write("cache\\" + cache + Installation::TileName(kHostileTile, kLowestZoom, hostile.extension),
                     hostile.bytes);
  }
  Editor& editor = Start();
  Painted();  // The first draw loads what drawing needs.
  const DllHeapWatch watch;
  for (int map = 0; map < std::ssize(hostiles); ++map) {
    SCOPED_TRACE(hostiles[map].what);
    editor.Toggle(kFirstMapSwitch + 1 + map, true);
    // The hole is looked at again by a later draw, and must stay as cheap.
    for (int draw = 0; draw < 2; ++draw) {
      EXPECT_LT(DllHeapWatch::Of([&] { Painted(); }).peak_mib, 64);
      for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
        for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
          const TPoint centre{(x - kHomeTile.X) * 256 + 128, (y - kHomeTile.Y) * 256 + 128};
          const bool hole = x == kHostileTile.X && y == kHostileTile.Y && !hostiles[map].drawn;
          EXPECT_EQ(canvas_.At(centre) == kBlank, hole) << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zav::test
