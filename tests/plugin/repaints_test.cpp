// Repaints through the built DLL after repaints of the same view found every tile in memory: a repaint takes those
// tiles again without looking them up, and must still follow the view, the map, other processes and the cache.

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <functional>

#include "core/text/format.h"
#include "maps/map_type.h"
#include "plugin/shift/controls.h"
#include "plugin/shift/shift_window_layout.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

using namespace shift_window;

constexpr uint32_t kFlat = 0x2288CC;

std::string FlatPng(uint32_t color) {
  const Canvas canvas(kTileSize);
  canvas.Fill(color);
  return canvas.Encode(".png");
}

class Repaints : public Scene {
 protected:
  // The first repaint fills the memory cache, the second finds every tile in it.
  Editor& StartAndPaintTwice() {
    Editor& editor = Start();
    Painted();
    Painted();
    return editor;
  }

  void Drag(TPoint from, TPoint to) const {
    WordBool handled = kWordFalse;
    EXPECT_EQ((*editor_)->OnMouseDown(from.X, from.Y, &handled), S_OK);
    EXPECT_EQ((*editor_)->OnMouseUp(to.X, to.Y, 0), S_OK);
  }
};

// Each step changes one more thing that the picture depends on; the three repaints after it show the change, and the
// last two of them may take what the one before found.
TEST_F(Repaints, FollowAPanAZoomAMapSwitchAndAShift) {
  // The column that a pan brings into the view.
  constexpr TRect kPanned{kHomeTiles.Left, kHomeTiles.Top, kHomeTiles.Right + 1, kHomeTiles.Bottom};
  installed_.AddTiles("map1", {kHomeTiles.Right, kHomeTiles.Top, kHomeTiles.Right + 1, kHomeTiles.Bottom});
  installed_.AddMap(2);
  installed_.AddTiles("map2", kHomeTiles, kLowestZoom, ".png", 1);
  // The view's three by two tiles are six by four at the next zoom.
  for (int x = 2 * kHomeTiles.Left; x < 2 * kHomeTiles.Right; ++x) {
    for (int y = 2 * kHomeTiles.Top; y < 2 * kHomeTiles.Bottom; ++y) {
      installed_.Write("cache\\map1" + Installation::TileName({x, y}, kLowestZoom + 1), FlatPng(kFlat));
    }
  }
  Editor& editor = StartAndPaintTwice();
  const struct {
    const char* what;
    std::function<void()> change;
    std::function<testing::AssertionResult(const Canvas&)> shows;
  } kSteps[] = {
      {"a pan by a tile",
       [&] {
         editor.view = View::AtTile({kHomeTile.X + 1, kHomeTile.Y}, kLowestZoom, kHomeSize);
       },
       [&](const Canvas& canvas) {
         return ShowsTiles(canvas, kPanned, {-256, 0});
       }},
      {"a pan back", [&] { editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize); },
       [](const Canvas& canvas) { return ShowsTiles(canvas, kHomeTiles); }},
      {"the next zoom", [&] { EXPECT_EQ(editor.Toggle(SwitchOfZoom(kLowestZoom + 1), true), S_OK); },
       [](const Canvas& canvas) { return Shows(canvas, [](TPoint) { return kFlat; }); }},
      {"the zoom before", [&] { EXPECT_EQ(editor.Toggle(SwitchOfZoom(kLowestZoom), true), S_OK); },
       [](const Canvas& canvas) { return ShowsTiles(canvas, kHomeTiles); }},
      {"another map", [&] { EXPECT_EQ(editor.Toggle(kFirstMapSwitch + 1, true), S_OK); },
       [](const Canvas& canvas) { return ShowsTiles(canvas, kHomeTiles, {}, 1); }},
      {"a shift",
       [&] {
         EXPECT_EQ(editor.Toggle(kMoveSwitch, true), S_OK);
         Drag({100, 100}, {130, 80});
       },
       [](const Canvas& canvas) {
         return ShowsTiles(canvas, kHomeTiles, {30, -20}, 1);
       }},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int repaint = 0; repaint < 3; ++repaint) EXPECT_TRUE(step.shows(Painted())) << repaint;
  }
}

// Nobody tells the DLL of a tile that the map program stores. A hole and a tile of an older version that stands in
// for a missing one are looked at again at a repaint once what was seen of them is a second old.
TEST_F(Repaints, ShowTilesThatAnotherProcessStoresInAHoleOrInAStandInsPlace) {
  constexpr TPoint kStandIn{kHomeTile.X + 1, kHomeTile.Y};
  constexpr TPoint kHole{kHomeTile.X + 2, kHomeTile.Y + 1};
  installed_.AddMap(2, "VersionInCache=1\nVersion=2\nShowPrevVersion=1");
  for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
    for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
      const TPoint tile{x, y};
      if (tile == kHole) continue;
      const bool stands_in = tile == kStandIn;
      installed_.Write(Format("cache\\map2\\v%d", stands_in ? 1 : 2) + Installation::TileName(tile, kLowestZoom),
                       EncodeTile(tile, ".png", stands_in ? 0 : 1));
    }
  }
  Start();
  ASSERT_EQ(editor_->Toggle(kFirstMapSwitch + 1, true), S_OK);
  Painted();
  Painted();
  const auto with_hole_and_stand_in = [&](TPoint point) {
    const TPoint tile{kHomeTile.X + point.X / 256, kHomeTile.Y + point.Y / 256};
    return tile == kHole ? kBlank : TilePixel(tile, {point.X & 255, point.Y & 255}, tile == kStandIn ? 0 : 1);
  };
  EXPECT_TRUE(Shows(Painted(), with_hole_and_stand_in));

  for (const TPoint tile : {kStandIn, kHole}) {
    installed_.Write("cache\\map2\\v2" + Installation::TileName(tile, kLowestZoom), EncodeTile(tile, ".png", 1));
  }
  Sleep(TMapType::kLookHoldsMs + 100);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 1));
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 1));
}

// A new cache folder drops every decoded tile, whose bitmaps go back to the pool for other tiles: a repaint that took
// them again would draw the old tiles or whatever the pool has since put into their pixels.
TEST_F(Repaints, ShowWhatTheCacheHoldsAfterItDroppedTheirTiles) {
  installed_.AddTiles("other", kHomeTiles, kLowestZoom, ".png", 1);
  Editor& editor = StartAndPaintTwice();
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
  ASSERT_EQ(editor.Toggle(kShiftWindowSwitch, true), S_OK);
  const HWND window = window_.ShiftWindow();
  ASSERT_TRUE(window);
  SendMessageW(GetDlgItem(window, pcALL), TCM_SETCURFOCUS, edtsMapParamsNameInCache / 100 - 1, 0);
  SetText(GetDlgItem(window, edtsMapParamsNameInCache), installed_.Path("cache\\other"));
  SendMessageW(GetDlgItem(window, btntsMapParamsApplyNameInCache), BM_CLICK, 0, 0);
  for (int repaint = 0; repaint < 2; ++repaint) EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 1)) << repaint;
}

}  // namespace
}  // namespace zav::test
