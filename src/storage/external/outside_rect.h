// The outside libraries take a rectangle as it is given, without cutting it to the map.
#pragma once

#include "storage/tile_rect_info.h"

namespace zav {

// An unknown item for each tile; none for a rectangle that is empty, inverted or too large for the host's memory.
inline TArrayOfTileInfoShortInternal UnknownTilesOf(const TRect& rect) {
  constexpr int64_t kMostTiles = 4096 * 4096;
  if (rect.IsEmpty() || rect.Width() > kMostTiles / rect.Height()) return {};
  return TArrayOfTileInfoShortInternal(static_cast<size_t>(rect.Width() * rect.Height()));
}

}  // namespace zav
