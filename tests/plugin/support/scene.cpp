/*
 * Installs the map, starts an editor over it and compares what it paints with computed pixels.
 * Start has to come before Painted, which dereferences the editor that Start creates. Painted
 * draws through Repaint, and ShowsTiles turns a block of tiles into the per-pixel rule that Shows
 * checks.
 */
#include "plugin/support/scene.h"

#include "core/text/format.h"

namespace zav::test {

MapWindow::MapWindow(const wchar_t* window_class)
    : window_(CreateWindowExW(0, window_class, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 700, nullptr,
                              nullptr, nullptr, nullptr)) {}

testing::AssertionResult Shows(const Canvas& canvas, const std::function<uint32_t(TPoint)>& expected) {
  const uint32_t* pixel = canvas.Pixels().data();
  const TPoint size = canvas.size();
  for (int y = 0; y < size.Y; ++y) {
    for (int x = 0; x < size.X; ++x, ++pixel) {
      // Masks off the top byte, which holds no colour.
      if ((*pixel & 0xFFFFFF) == expected({x, y})) continue;
      return testing::AssertionFailure() << Format("(%d, %d) is %.6x, not %.6x", x, y, *pixel, expected({x, y}));
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult ShowsTiles(const Canvas& canvas, TRect tiles, TPoint at, int edition) {
  return Shows(canvas, [&](TPoint point) {
    const TPoint inside{point.X - at.X, point.Y - at.Y};
    // The shift rounds down: one pixel left of the block, -1 >> 8 is -1, the column before Left,
    // which is blank. A division would give 0 and wrongly expect a tile there.
    const TPoint tile{tiles.Left + (inside.X >> 8), tiles.Top + (inside.Y >> 8)};
    return tiles.Contains(tile) ? TilePixel(tile, {inside.X & 255, inside.Y & 255}, edition) : kBlank;
  });
}

HRESULT Repaint(const Editor& editor, const Canvas& canvas) {
  canvas.Fill(kBlank);
  const HRESULT result = editor.Draw(canvas.dc());
  // Batched GDI work must reach the bitmap before its pixels are read directly.
  GdiFlush();
  return result;
}

Scene::Scene() {
  installed_.AddMap(1);
  installed_.AddTiles("map1", kHomeTiles);
}

Editor& Scene::Start() {
  Editor& editor = editor_.emplace(installed_.CreatePlugin());
  editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize);
  editor.switches[kFirstMapSwitch] = true;
  EXPECT_EQ(editor.Init(window_.get()), S_OK) << testing::PrintToString(installed_.dialogs.seen);
  return editor;
}

const Canvas& Scene::Painted() {
  EXPECT_EQ(Repaint(*editor_, canvas_), S_OK);
  return canvas_;
}

}  // namespace zav::test
