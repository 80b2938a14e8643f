/*
 * Installs a map of three by three tiles, then restarts the plug-in and draws it with the middle
 * one in view.
 */
#include "plugin/support/one_tile_stage.h"

#include <windows.h>

#include "core/exception.h"

namespace zav::test {

OneTileStage::OneTileStage(TPoint tile, const std::string& params, const std::string& extension,
                           const std::string& bytes)
    : tile(tile) {
  KeepStandInLibrariesLoaded();
  installed.AddMap(1, params);
  installed.AddTiles("map1", {tile.X - 1, tile.Y - 1, tile.X + 2, tile.Y + 2}, kLowestZoom, extension);
  // Must follow AddTiles, whose ordinary middle tile it replaces.
  if (!bytes.empty()) installed.Write("cache\\map1" + Installation::TileName(tile, kLowestZoom, extension), bytes);
  editor.emplace(installed.CreatePlugin());
  Restart();
}

void OneTileStage::Restart() {
  (*editor)->Done();
  editor->view = View::AtTile(tile, kLowestZoom, kTileSize);
  editor->switches[kFirstMapSwitch] = true;
  Assert(editor->Init() == S_OK);
}

void OneTileStage::Draw() const {
  canvas.Fill(kBlank);
  // GDI batches calls, so the flush brings their work into the measured draw.
  Assert(editor->Draw(canvas.dc()) == S_OK && GdiFlush());
}

}  // namespace zav::test
