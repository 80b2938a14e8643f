// Which tiles a view needs, and where the shift moves them.
#pragma once

#include <optional>
#include <vector>

#include "geometry/coord_converter.h"
#include "plugin/shift/shift_text.h"

namespace zav {

// Moves both corners by the shift, times `sign`. The result may reach past the edge of the world.
TDoubleRect ApplyShiftToLonLatRect(const ICoordConverter& converter, const std::optional<Shift>& shift,
                                   TDoubleRect rect, int sign);

struct TilesOfView {
  TDoubleRect exact;  // In tiles, with the view's corners.
  // Inclusive on all sides, with its northern row as Bottom, and one column further east than the view reaches.
  TRect rect;

  // True when no part of `tile` lies inside the view, so that it cannot show. Touching the view's edge is outside.
  bool MissesTile(TPoint tile) const;
};

// `view` has the editor's corners: its Top is the southern edge.
TilesOfView TileRectOfView(const ICoordConverter& converter, const std::optional<Shift>& shift, TDoubleRect view,
                           Zoom zoom);

// The tiles of such a rectangle that exist in the grid, column by column. None when there are too many to draw.
std::vector<TPoint> TilesToDraw(TRect rect, Zoom zoom);

// ICoordConverter::TilePos2LonLatRect, bit for bit, of tiles that come column by column and southwards within one. A
// tile's north-west corner is the south-east one of its neighbour in the column before, and is converted only once.
class TileRects {
 public:
  TileRects(const ICoordConverter& converter, Zoom zoom) : converter_(converter), zoom_(zoom) {}

  TDoubleRect Of(TPoint tile);

 private:
  // The south-east corners of the tiles of one column from row `first_row` on.
  struct Column {
    int32_t x = -1;
    int32_t first_row = 0;
    std::vector<TDoublePoint> corners;
  };

  const ICoordConverter& converter_;
  const Zoom zoom_;
  Column before_, current_;
};

}  // namespace zav
