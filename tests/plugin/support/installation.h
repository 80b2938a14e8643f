// The built DLL in a folder of its own, with the maps and caches that a test gives it.
#pragma once

#include <string>
#include <string_view>

#include "host/canvas.h"
#include "host/dialog_watcher.h"
#include "host/editor.h"
#include "support/temp_folder.h"

namespace zav::test {

using host::Canvas;
using host::ComPtr;
using host::Editor;
using host::View;

// A tile near 55 N, 30 E at the zoom that a new plug-in object starts with.
inline constexpr TPoint kHomeTile{1194, 647};
inline constexpr TPoint kTileSize{256, 256};
// What a canvas holds where nothing was drawn. No tile has this colour.
inline constexpr uint32_t kBlank = 0xFF00FF;

// Differs from tile to tile and from edition to edition, is not symmetric, and has few enough colours for a GIF.
uint32_t TilePixel(TPoint tile, TPoint pixel, int edition = 0);
std::string EncodeTile(TPoint tile, const std::string& extension, int edition = 0);

// Each load of a library built with this toolchain keeps one thread-local slot for good, and every start of the
// plug-in loads the stand-in libraries that lie beside the program: a benchmark's thousands of restarts would use the
// slots up. After this call they stay loaded across restarts. Tests, which look at loading itself, do not call it.
void KeepStandInLibrariesLoaded();

class Installation {
 public:
  explicit Installation(std::string_view subfolder = "");
  ~Installation() { Unload(); }

  std::string Path(std::string_view name = "") const { return folder_.Path(prefix_ + std::string(name)); }
  std::string Write(std::string_view name, std::string_view bytes) const;
  const TempFolder& folder() const { return folder_; }

  // The map's name and cache folder are "map<number>", and its GUID grows with the number. `params` come first.
  static std::string Params(int number, std::string_view params = "");
  void AddMap(int number, std::string_view params = "") const;
  // The name of a tile in a cache of the default type, below that cache's folder.
  static std::string TileName(TPoint tile, int zoom, std::string_view extension = ".png");
  // `tiles` is exclusive at its right and bottom.
  void AddTiles(const std::string& cache_folder, TRect tiles, int zoom = kLowestZoom,
                const std::string& extension = ".png", int edition = 0) const;

  // All three load the DLL when it is not loaded.
  ComPtr<IClassFactory> Factory();
  ComPtr<IViewPlugin> CreatePlugin();
  HRESULT Call(const char* entry_point);
  void Unload();

  host::DialogWatcher dialogs;

 private:
  template <class Function>
  Function* EntryPoint(const char* name);

  const TempFolder folder_;
  const std::string prefix_;
  HMODULE module_ = nullptr;
};

// Delivers this thread's waiting messages as an editor does that knows nothing of dialogs.
void PumpMessages();

}  // namespace zav::test
