// One repaint of the editor's view.
#pragma once

#include <optional>
#include <vector>

#include "maps/map_type.h"
#include "plugin/com/com_object.h"
#include "plugin/com/host_interfaces.h"
#include "plugin/shift/shift_text.h"

namespace zav {

struct TDrawRequest;

// What the last repaint chose and found, so that the next one of the same view, map and caches places the same tiles
// and need not look up those that the cache held unconditionally. It holds no bitmap: one that it names is vouched
// for only while the cache's change count is what it was before that bitmap was found. A tile that the cache holds on
// condition, or does not hold, is looked up at every repaint. Belongs to the editor's thread.
class RepaintMemo {
 public:
  void Clear() { *this = {}; }

 private:
  friend void DrawTiles(const TDrawRequest& request);

  struct Tile {
    TPoint tile;
    TDoubleRect place;  // Shifted, in degrees.
    IBitmap32Static* found = nullptr;
  };

  // What the tiles were chosen and placed for.
  const TMapType* map_ = nullptr;
  Ref<ITileObjCacheBitmap> cache_;
  Ref<IMapVersionInfo> version_;
  const ICoordConverter* converter_ = nullptr;
  TDoubleRect view_;
  Zoom zoom_ = 0;
  std::optional<Shift> shift_;

  TRect tile_rect_;
  std::vector<Tile> tiles_;
  // The cache's count before the lookups whose finds `tiles_` names.
  std::optional<uint64_t> changes_;
};

struct TDrawRequest {
  HDC dc;            // Null stands for that of the editor's map window.
  TDoubleRect view;  // The editor's first corner is (Left, Top), its second (Right, Bottom).
  ComPtr<IViewPluginHost> host;
  const TMapType& map;
  Zoom zoom;  // Of the tile pyramid.
  std::optional<Shift> shift;
  TRect& last_tile_rect;  // Receives the view's TileRectOfView, even when that is too large to draw.
  RepaintMemo& memo;      // Of the repaint before, which this one updates.
};

// A tile that is missing, is unreadable or has no place on the screen leaves a hole. Any other failure raises.
void DrawTiles(const TDrawRequest& request);

}  // namespace zav
