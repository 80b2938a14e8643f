// One repaint of the editor's view.
#pragma once

#include <optional>

#include "maps/map_type.h"
#include "plugin/com/com_object.h"
#include "plugin/com/host_interfaces.h"
#include "plugin/shift/shift_text.h"

namespace zav {

struct TDrawRequest {
  HDC dc;            // Null stands for that of the editor's map window.
  TDoubleRect view;  // The editor's first corner is (Left, Top), its second (Right, Bottom).
  ComPtr<IViewPluginHost> host;
  const TMapType& map;
  Zoom zoom;  // Of the tile pyramid.
  std::optional<Shift> shift;
  TRect& last_tile_rect;  // Receives the view's TileRectOfView, even when that is too large to draw.
};

// A tile that is missing, is unreadable or has no place on the screen leaves a hole. Any other failure raises.
void DrawTiles(const TDrawRequest& request);

}  // namespace zav
