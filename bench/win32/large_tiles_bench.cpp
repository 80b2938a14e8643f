// A view of forty tiles of 2048 pixels, flat ones as some tools write them, through the built DLL, against the same
// view of ordinary tiles of 256: what a repaint costs, and what the memory cache holds after a pan over 160 of them.

#include <windows.h>

#include <optional>

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/support/installation.h"
#include "support/bars.h"

namespace zav::test {
namespace {

constexpr TPoint kVisible{8, 5};
constexpr TPoint kScreen{kVisible.X * 256, kVisible.Y * 256};
constexpr int kViews = 4;  // 160 tiles, more than the 100 that the memory cache keeps.
constexpr uint32_t kColor = 0x3366AA;

struct Stage {
  explicit Stage(int side) {
    KeepStandInLibrariesLoaded();
    installed.AddMap(1);
    const Canvas tile({side, side}, kColor);
    const std::string bytes = tile.Encode(".png");
    // With the column east of the last view, which the plug-in's tile rectangle reaches too.
    for (int x = 0; x <= kViews * kVisible.X; ++x) {
      for (int y = 0; y < kVisible.Y; ++y) {
        installed.Write("cache\\map1" + Installation::TileName({kHomeTile.X + x, kHomeTile.Y + y}, kLowestZoom), bytes);
      }
    }
    editor.emplace(installed.CreatePlugin());
    editor->switches[kFirstMapSwitch] = true;
    Look(0);
    Assert(editor->Init() == S_OK);
  }

  void Look(int view) {
    editor->view = View::AtTile({kHomeTile.X + view * kVisible.X, kHomeTile.Y}, kLowestZoom, kScreen);
  }

  void Draw() const {
    canvas.Fill(0);
    Assert(editor->Draw(canvas.dc()) == S_OK && GdiFlush());
    Assert(canvas.At({kScreen.X - 1, kScreen.Y - 1}) == kColor, "A tile was not drawn");
  }

  Installation installed;
  std::optional<Editor> editor;
  const Canvas canvas{kScreen};
};

template <int kSide>
void BM_Repaint(benchmark::State& state) {
  const Stage stage(kSide);
  stage.Draw();
  for (auto _ : state) stage.Draw();
}

// What the process keeps of a pan over every view, less what it kept of the first draw.
double GrowthOfPan(int side) {
  Stage stage(side);
  stage.Draw();
  const double before = bench::ResidentMiB();
  for (int view = 1; view < kViews; ++view) {
    stage.Look(view);
    stage.Draw();
  }
  return bench::ResidentMiB() - before;
}

double MiBHeldBeyondOrdinaryTiles() { return GrowthOfPan(2048) - GrowthOfPan(256); }

RATIO("repaint of 2048 px tiles / of 256 px tiles", BM_Repaint<2048>, BM_Repaint<256>, 1.2);
FIGURE("MiB held after a pan over 160 tiles of 2048 px, beyond what tiles of 256 px leave", MiBHeldBeyondOrdinaryTiles,
       64);

}  // namespace
}  // namespace zav::test
