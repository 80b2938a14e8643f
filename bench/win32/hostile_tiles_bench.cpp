// A view of one tile made to take the editor's memory, through the built DLL, against the same view of an ordinary
// tile. Both are drawn with empty caches, among ordinary neighbours.

#include <windows.h>

#include <optional>

#include "core/exception.h"
#include "plugin/support/hostile_tiles.h"
#include "plugin/support/installation.h"
#include "support/bars.h"

namespace zav::test {
namespace {

constexpr TPoint kTile{kHomeTile.X + 1, kHomeTile.Y + 1};

enum Tile { kPng, kZlibBomb, kJpeg, kJpegClaim };

struct Stage {
  explicit Stage(Tile tile) {
    KeepStandInLibrariesLoaded();
    const bool jpeg = tile == kJpeg || tile == kJpegClaim;
    const std::string extension = jpeg ? ".jpg" : ".png";
    installed.AddMap(1, jpeg ? "Ext=.jpg" : "TileCompressionMode=2");
    installed.AddTiles("map1", {kTile.X - 1, kTile.Y - 1, kTile.X + 2, kTile.Y + 2}, kLowestZoom, extension);
    if (tile == kZlibBomb || tile == kJpegClaim) {
      installed.Write("cache\\map1" + Installation::TileName(kTile, kLowestZoom, extension),
                      tile == kZlibBomb ? ZlibBomb() : JpegClaiming(16000));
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
