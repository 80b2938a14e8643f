#include "plugin/drawing/tile_range.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/exception.h"

namespace zav {

TDoubleRect ApplyShiftToLonLatRect(const ICoordConverter& converter, const std::optional<Shift>& shift,
                                   TDoubleRect rect, int sign) {
  if (!shift) return rect;
  converter.CheckLonLatRect(rect);
  const double middle = (rect.Top + rect.Bottom) / 2 * std::numbers::pi / 180;
  const double factor = shift->with_lat_cos ? sign / std::cos(middle) : sign;
  const auto move = [&](TDoublePoint corner) {
    const TDoublePoint metres = converter.LonLat2Metr(corner);
    return converter.Metr2LonLat({metres.X + factor * shift->metres.X, metres.Y + factor * shift->metres.Y});
  };
  const TDoublePoint first = move(rect.TopLeft());
  const TDoublePoint second = move(rect.BottomRight());
  return {first.X, first.Y, second.X, second.Y};
}

bool TilesOfView::MissesTile(TPoint tile) const {
  const auto misses = [](double tile_start, double first, double second) {
    return tile_start >= std::max(first, second) || tile_start + 1 <= std::min(first, second);
  };
  return misses(tile.X, exact.Left, exact.Right) || misses(tile.Y, exact.Top, exact.Bottom);
}

TilesOfView TileRectOfView(const ICoordConverter& converter, const std::optional<Shift>& shift, TDoubleRect view,
                           Zoom zoom) {
  // No clamping makes a tile of a corner that is no number.
  if (!std::ranges::all_of(std::array{view.Left, view.Top, view.Right, view.Bottom},
                           [](double x) { return std::isfinite(x); })) {
    throw Exception("The view's corners are not numbers");
  }
  view = ApplyShiftToLonLatRect(converter, shift, view, -1);
  converter.CheckLonLatRect(view);
  const TDoubleRect tiles = converter.LonLatRect2TileRectFloat(view, zoom);
  return {tiles,
          {static_cast<int32_t>(std::floor(tiles.Left)), static_cast<int32_t>(std::floor(tiles.Top)),
           static_cast<int32_t>(std::ceil(tiles.Right)), static_cast<int32_t>(std::ceil(tiles.Bottom)) - 1}};
}

std::vector<TPoint> TilesToDraw(TRect rect, Zoom zoom) {
  constexpr int64_t kLimit = 128;
  const int64_t width = rect.Width();
  const int64_t height = std::abs(rect.Height());
  if (width > kLimit || height > kLimit || width * height > kLimit) return {};

  const int32_t last = (1 << zoom) - 1;
  std::vector<TPoint> tiles;
  for (int32_t x = std::max(rect.Left, 0); x <= std::min(rect.Right, last); ++x) {
    for (int32_t y = std::max(rect.Bottom, 0); y <= std::min(rect.Top, last); ++y) tiles.push_back({x, y});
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
