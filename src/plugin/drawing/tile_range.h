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

// The tiles of such a rectangle that exist in the grid, column by column. None when there are too many to draw: more
// than this many cells, or a strip of more than this many and one.
inline constexpr int64_t kMostTilesToDraw = 128;
std::vector<TPoint> TilesToDraw(TRect rect, Zoom zoom);

// The tiles that the shift brings into `view` (with the editor's corners), of those that exist in the grid, column by
// column; none when the view's own TileRectOfView, `of_view`, has too many to draw. A shift scaled by the cosine of the
// latitude moves each row by that of its own middle, so that these may reach past `of_view`.
std::vector<TPoint> TilesThatMayShow(const ICoordConverter& converter, const std::optional<Shift>& shift,
                                     const TDoubleRect& view, Zoom zoom, const TilesOfView& of_view);

// ICoordConverter::TilePos2LonLatRect, bit for bit. The projections are cylindrical, so a column of tiles shares its
// longitudes and a row its latitudes, and each is converted once.
class TileRects {
 public:
  // Any tile may be asked for; those from `first` to `last` (inclusive) share their edges.
  TileRects(const ICoordConverter& converter, Zoom zoom, TPoint first, TPoint last);

  TDoubleRect Of(TPoint tile);

 private:
  TDoublePoint Corner(TPoint corner);

  const ICoordConverter& converter_;
  const Zoom zoom_;
  const TPoint first_;
  std::vector<double> longitudes_, latitudes_;  // Of the edges from `first_` on; NaN until converted.
};

}  // namespace zav
