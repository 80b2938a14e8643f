// A view of one tile made to take the editor's memory, through the built DLL, against the same view of an ordinary
// tile. Both are drawn with empty caches, among ordinary neighbours.

#include <windows.h>

#define ZLIB_CONST
#include <zlib.h>

#include <optional>

#include "core/exception.h"
#include "plugin/support/installation.h"
#include "support/bars.h"

namespace zav::test {
namespace {

constexpr TPoint kTile{kHomeTile.X + 1, kHomeTile.Y + 1};

// A zlib stream of 1 GiB of zeros in about 1 MB. A full flush makes each block independent of those before it, so one
// block of 1 MiB is repeated.
std::string ZlibBomb() {
  constexpr uint32_t kBlocks = 1024;
  std::vector<uint8_t> zeros(1 << 20);
  std::vector<uint8_t> output(64 << 10);
  z_stream stream{};
  Assert(deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS, 9, Z_RLE) == Z_OK);
  const auto block = [&] {
    stream.next_in = zeros.data();
    stream.avail_in = zeros.size();
    stream.next_out = output.data();
    stream.avail_out = output.size();
    Assert(deflate(&stream, Z_FULL_FLUSH) == Z_OK && stream.avail_in == 0);
    return std::string(output.begin(), output.end() - stream.avail_out);
  };
  std::string bomb = block();  // With the stream's header.
  const std::string repeated = block();
  deflateEnd(&stream);
  for (uint32_t i = 1; i < kBlocks; ++i) bomb += repeated;
  // An empty last block, and the Adler-32 of the zeros, big-endian.
  const uint32_t sum = (kBlocks * zeros.size() % 65521) << 16 | 1;
  bomb += std::string("\x03\x00", 2);
  for (const int shift : {24, 16, 8, 0}) bomb += static_cast<char>(sum >> shift);
  return bomb;
}

// A small JPEG whose frame claims 16000 x 16000 pixels.
std::string JpegOfAGigapixel() {
  std::string jpeg = Canvas({16, 16}, 0x336699).Encode(".jpg");
  const size_t frame = jpeg.find("\xFF\xC0");
  Assert(frame != std::string::npos);
  return jpeg.replace(frame + 5, 4, "\x3E\x80\x3E\x80");
}

enum Tile { kPng, kZlibBomb, kJpeg, kJpegClaim };

// Each load of a library built with this toolchain keeps one thread-local slot for good, and every start of the
// plug-in loads the stand-in libraries that lie beside this program: thousands of restarts would use the slots up.
// Held here, they stay loaded across restarts.
void KeepStandInLibrariesLoaded() {
  static const bool kept = [] {
    for (const wchar_t* name : {L"ombrix.dll", L"ombrax.dll", L"tervix.dll", L"ulvarn.dll"}) LoadLibraryW(name);
    return true;
  }();
  (void)kept;
}

struct Stage {
  explicit Stage(Tile tile) {
    KeepStandInLibrariesLoaded();
    const bool jpeg = tile == kJpeg || tile == kJpegClaim;
    const std::string extension = jpeg ? ".jpg" : ".png";
    installed.AddMap(1, jpeg ? "Ext=.jpg" : "TileCompressionMode=2");
    installed.AddTiles("map1", {kTile.X - 1, kTile.Y - 1, kTile.X + 2, kTile.Y + 2}, kLowestZoom, extension);
    if (tile == kZlibBomb || tile == kJpegClaim) {
      installed.Write("cache\\map1" + Installation::TileName(kTile, kLowestZoom, extension),
                      tile == kZlibBomb ? ZlibBomb() : JpegOfAGigapixel());
    }
    editor.emplace(installed.CreatePlugin());
    Restart();
  }

  // With empty caches.
  void Restart() {
    (*editor)->Done();
    editor->view = View::AtTile(kTile, kLowestZoom, kTileSize);
    editor->switches[kFirstMapSwitch] = true;
    Assert(editor->Init() == S_OK);
  }

  void Draw() const {
    canvas.Fill(kBlank);
    Assert(editor->Draw(canvas.dc()) == S_OK && GdiFlush());
  }

  Installation installed;
  std::optional<Editor> editor;
  const Canvas canvas{kTileSize};
};

template <Tile kTile>
void BM_FirstDraw(benchmark::State& state) {
  Stage stage(kTile);
  stage.Draw();  // Warms the newly loaded code.
  for (auto _ : state) {
    state.PauseTiming();
    stage.Restart();
    state.ResumeTiming();
    stage.Draw();
  }
}

template <Tile kTile>
void BM_Repaint(benchmark::State& state) {
  const Stage stage(kTile);
  stage.Draw();
  for (auto _ : state) stage.Draw();
}

RATIO("first draw of a 1 GiB zlib tile / of an ordinary tile", BM_FirstDraw<kZlibBomb>, BM_FirstDraw<kPng>, 1.5);
RATIO("first draw of a JPEG that claims 16000 x 16000 / of an ordinary one", BM_FirstDraw<kJpegClaim>,
      BM_FirstDraw<kJpeg>, 1.5);
// A tile that cannot be decoded is remembered as a hole, so a repaint does not try it again.
RATIO("repaint of a 1 GiB zlib tile / of an ordinary tile", BM_Repaint<kZlibBomb>, BM_Repaint<kPng>, 1.5);
RATIO("repaint of a JPEG that claims 16000 x 16000 / of an ordinary one", BM_Repaint<kJpegClaim>, BM_Repaint<kJpeg>,
      1.5);

}  // namespace
}  // namespace zav::test
