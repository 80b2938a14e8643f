#include "plugin/drawing/tile_range.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "core/exception.h"

namespace zav {

namespace {

// The metres by which the shift moves a rectangle that lies inside the world.
TDoublePoint ShiftOf(const Shift& shift, const TDoubleRect& rect, int sign) {
  const double middle = (rect.Top + rect.Bottom) / 2 * std::numbers::pi / 180;
  const double factor = shift.with_lat_cos ? sign / std::cos(middle) : sign;
  return {factor * shift.metres.X, factor * shift.metres.Y};
}

// The metres of a point that may lie past the edge of the world, as far as they matter to a move by `shift`.
// LonLat2Metr refuses such a point; but Metr2LonLat takes any metres and along each axis grows with them, so they are
// searched for out from the edge. Only the first |shift| of the way counts: from further out the move cannot bring the
// point into the world, and so the end of that stretch stands in.
TDoublePoint MetresOf(const ICoordConverter& converter, TDoublePoint point, TDoublePoint shift) {
  TDoublePoint edge = point;
  converter.CheckLonLatPos(edge);
  const TDoublePoint at_edge = converter.LonLat2Metr(edge);
  TDoublePoint metres = at_edge;
  for (double TDoublePoint::*axis : {&TDoublePoint::X, &TDoublePoint::Y}) {
    if (point.*axis == edge.*axis) continue;
    const auto along = [&](double value) {
      TDoublePoint probe = at_edge;
      probe.*axis = value;
      return converter.Metr2LonLat(probe).*axis;
    };
    const bool beyond = point.*axis > edge.*axis;
    double near = at_edge.*axis;
    double far = near + (beyond ? 1 : -1) * std::abs(shift.*axis);
    if (!((along(far) > point.*axis) == beyond)) {
      metres.*axis = far;
      continue;
    }
    for (int halving = 0; halving < 128; ++halving) {
      const double middle = near + (far - near) / 2;
      if (middle == near || middle == far) break;
      ((along(middle) > point.*axis) == beyond ? far : near) = middle;
    }
    metres.*axis = far;
  }
  return metres;
}

// The view moved back by `by` metres and clamped to the world, in tiles.
TDoubleRect MovedBack(const ICoordConverter& converter, TDoubleRect view, TDoublePoint by, Zoom zoom) {
  const auto move_back = [&](TDoublePoint corner) {
    const TDoublePoint metres = MetresOf(converter, corner, by);
    return converter.Metr2LonLat({metres.X + by.X, metres.Y + by.Y});
  };
  view = DoubleRect(move_back(view.TopLeft()), move_back(view.BottomRight()));
  converter.CheckLonLatRect(view);
  return converter.LonLatRect2TileRectFloat(view, zoom);
}

// Whether the tiles from `start` to `start` + 1 along one axis lie outside the stretch from `first` to `second`.
// Touching it is outside.
bool Misses(double start, double first, double second) {
  return start >= std::max(first, second) || start + 1 <= std::min(first, second);
}

}  // namespace

TDoubleRect ApplyShiftToLonLatRect(const ICoordConverter& converter, const std::optional<Shift>& shift,
                                   TDoubleRect rect, int sign) {
  if (!shift) return rect;
  converter.CheckLonLatRect(rect);
  const TDoublePoint by = ShiftOf(*shift, rect, sign);
  const auto move = [&](TDoublePoint corner) {
    const TDoublePoint metres = converter.LonLat2Metr(corner);
    return converter.Metr2LonLat({metres.X + by.X, metres.Y + by.Y});
  };
  const TDoublePoint first = move(rect.TopLeft());
  const TDoublePoint second = move(rect.BottomRight());
  return {first.X, first.Y, second.X, second.Y};
}

bool TilesOfView::MissesTile(TPoint tile) const {
  return Misses(tile.X, exact.Left, exact.Right) || Misses(tile.Y, exact.Top, exact.Bottom);
}

TilesOfView TileRectOfView(const ICoordConverter& converter, const std::optional<Shift>& shift, TDoubleRect view,
                           Zoom zoom) {
  // No clamping makes a tile of a corner that is no number.
  if (!std::ranges::all_of(std::array{view.Left, view.Top, view.Right, view.Bottom},
                           [](double x) { return std::isfinite(x); })) {
    throw Exception("The view's corners are not numbers");
  }
  // The view may reach past the edge of the world, and the shift bring that part into it: it is undone first, and
  // only then is the view clamped.
  TDoubleRect inside = view;
  converter.CheckLonLatRect(inside);
  const TDoubleRect tiles = shift ? MovedBack(converter, view, ShiftOf(*shift, inside, -1), zoom)
                                  : converter.LonLatRect2TileRectFloat(inside, zoom);
  return {tiles,
          {static_cast<int32_t>(std::floor(tiles.Left)), static_cast<int32_t>(std::floor(tiles.Top)),
           static_cast<int32_t>(std::ceil(tiles.Right)), static_cast<int32_t>(std::ceil(tiles.Bottom)) - 1}};
}

std::vector<TPoint> TilesToDraw(TRect rect, Zoom zoom) {
  const int64_t width = rect.Width();
  const int64_t height = std::abs(rect.Height());
  if (width > kMostTilesToDraw || height > kMostTilesToDraw || width * height > kMostTilesToDraw) return {};

  const int32_t last = (1 << zoom) - 1;
  std::vector<TPoint> tiles;
  for (int32_t x = std::max(rect.Left, 0); x <= std::min(rect.Right, last); ++x) {
    for (int32_t y = std::max(rect.Bottom, 0); y <= std::min(rect.Top, last); ++y) tiles.push_back({x, y});
  }
  return tiles;
}

std::vector<TPoint> TilesThatMayShow(const ICoordConverter& converter, const std::optional<Shift>& shift,
                                     const TDoubleRect& view, Zoom zoom, const TilesOfView& of_view) {
  std::vector<TPoint> tiles = TilesToDraw(of_view.rect, zoom);
  if (tiles.empty() || !shift || !shift->with_lat_cos) {
    std::erase_if(tiles, [&](TPoint tile) { return of_view.MissesTile(tile); });
    return tiles;
  }

  // Each row moves by the cosine of its own middle latitude, not the view's: rows further from the equator than the
  // view's middle move further, and may come into the view from beyond its own tile rectangle. So the view is moved
  // back row by row, from that rectangle's rows out to the first row on either side that stays out of the view.
  const auto moved_back_for = [&](int32_t row) {
    return MovedBack(converter, view, ShiftOf(*shift, converter.TilePos2LonLatRect({0, row}, zoom), -1), zoom);
  };
  const int32_t last = (1 << zoom) - 1;
  std::map<int32_t, TDoubleRect> rows;
  for (int32_t row = std::max(of_view.rect.Bottom, 0); row <= std::min(of_view.rect.Top, last); ++row) {
    rows.emplace(row, moved_back_for(row));
  }
  for (const int step : {-1, 1}) {
    for (int32_t row = step < 0 ? rows.begin()->first - 1 : rows.rbegin()->first + 1;
         row >= 0 && row <= last && std::ssize(rows) < 2 * kMostTilesToDraw; row += step) {
      const TDoubleRect moved_back = moved_back_for(row);
      if (Misses(row, moved_back.Top, moved_back.Bottom)) break;
      rows.emplace(row, moved_back);
    }
  }

  // Column by column, as TilesToDraw gives them.
  std::map<int32_t, std::vector<int32_t>> columns;
  for (const auto& [row, moved_back] : rows) {
    if (Misses(row, moved_back.Top, moved_back.Bottom)) continue;
    const auto [west, east] = std::minmax(moved_back.Left, moved_back.Right);
    for (int32_t x = std::max(static_cast<int32_t>(std::floor(west)), 0);
         x <= std::min(static_cast<int32_t>(std::ceil(east)) - 1, last); ++x) {
      columns[x].push_back(row);
    }
  }
  tiles.clear();
  for (const auto& [x, in_column] : columns) {
    for (const int32_t y : in_column) tiles.push_back({x, y});
  }
  return tiles;
}

TileRects::TileRects(const ICoordConverter& converter, Zoom zoom, TPoint first, TPoint last)
    : converter_(converter),
      zoom_(zoom),
      first_(first),
      longitudes_(static_cast<size_t>(std::max(int64_t{last.X} - first.X + 2, int64_t{0})), std::nan("")),
      latitudes_(static_cast<size_t>(std::max(int64_t{last.Y} - first.Y + 2, int64_t{0})), std::nan("")) {}

TDoubleRect TileRects::Of(TPoint tile) {
  const TDoublePoint north_west = Corner(tile);
  const TDoublePoint south_east = Corner({tile.X + 1, tile.Y + 1});
  return {north_west.X, north_west.Y, south_east.X, south_east.Y};
}

TDoublePoint TileRects::Corner(TPoint corner) {
  const int64_t column = int64_t{corner.X} - first_.X;
  const int64_t row = int64_t{corner.Y} - first_.Y;
  if (column < 0 || column >= std::ssize(longitudes_) || row < 0 || row >= std::ssize(latitudes_)) {
    return converter_.TilePos2LonLat(corner, zoom_);
  }
  double& longitude = longitudes_[static_cast<size_t>(column)];
  double& latitude = latitudes_[static_cast<size_t>(row)];
  if (std::isnan(longitude) || std::isnan(latitude)) {
    const TDoublePoint converted = converter_.TilePos2LonLat(corner, zoom_);
    longitude = converted.X;
    latitude = converted.Y;
  }
  return {longitude, latitude};
}

}  // namespace zav
