// Which tiles a shifted view needs, against the tiles that the shift puts into it, found by trying each.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "core/text/format.h"
#include "geometry/coord_converter_factory.h"
#include "host/view.h"
#include "plugin/drawing/tile_range.h"

namespace zav::test {
namespace {

using host::Projection;
using host::View;
using Tiles = std::set<std::pair<int32_t, int32_t>>;

constexpr Zoom kZoom = 11;
constexpr int32_t kTilesPerSide = 1 << kZoom;
constexpr double kTileMetres = 2 * std::numbers::pi * 6378137 / kTilesPerSide;

// As the editor gives it: (Left, Top) is the south-west corner.
TDoubleRect CornersOf(const View& view) {
  const TDoublePoint south_west = view.ToLonLat({0, static_cast<double>(view.size.Y)});
  const TDoublePoint north_east = view.ToLonLat({static_cast<double>(view.size.X), 0});
  return {south_west.X, south_west.Y, north_east.X, north_east.Y};
}

bool Overlap(double first, double second, double low, double high) {
  return std::max(std::min(first, second), std::min(low, high)) <
         std::min(std::max(first, second), std::max(low, high));
}

// Every tile of the world in `near` (exclusive at its right and bottom) whose place after the shift has some area in
// common with the view.
Tiles Landing(const ICoordConverter& converter, const Shift& shift, const TDoubleRect& view, TRect near) {
  Tiles tiles;
  for (int32_t x = std::max(near.Left, 0); x < std::min(near.Right, kTilesPerSide); ++x) {
    for (int32_t y = std::max(near.Top, 0); y < std::min(near.Bottom, kTilesPerSide); ++y) {
      const TDoubleRect place =
          ApplyShiftToLonLatRect(converter, shift, converter.TilePos2LonLatRect({x, y}, kZoom), 1);
      if (Overlap(place.Left, place.Right, view.Left, view.Right) &&
          Overlap(place.Top, place.Bottom, view.Top, view.Bottom)) {
        tiles.emplace(x, y);
      }
    }
  }
  return tiles;
}

// What the drawing reads.
Tiles Drawn(const ICoordConverter& converter, const Shift& shift, const TDoubleRect& view) {
  Tiles tiles;
  const TilesOfView of_view = TileRectOfView(converter, shift, view, kZoom);
  for (const TPoint tile : TilesThatMayShow(converter, shift, view, kZoom, of_view)) tiles.emplace(tile.X, tile.Y);
  return tiles;
}

TEST(TilesOfAShiftedView, AreThoseThatTheShiftBringsIntoItAtEveryEdgeOfTheWorld) {
  const auto factory = MakeRef<TCoordConverterFactorySimple>();
  // The view is 2.3 by 1.6 tiles unless given another size, with its top-left corner at `origin` in tiles, and reaches
  // more than a tile past the edge that it is named after. The shift is in tiles at the view's latitude.
  const struct {
    const char* edge;
    TDoublePoint origin;
    TDoublePoint shift;
    bool with_lat_cos = false;
    Projection projection = Projection::kSphere;
    TPoint size{600, 400};
  } cases[] = {
      {"east", {2046.8, 647}, {0, 0}},
      {"east", {2046.8, 647}, {1, 0}},
      {"east", {2046.8, 647}, {2, 0}},
      {"east", {2046.8, 647}, {1.3, 0}},
      {"east", {2046.8, 647}, {2.3, 0}},
      {"east", {2046.8, 647}, {-0.5, 0}},
      {"east", {2046.8, 647}, {1, 0}, true},
      {"east", {2046.8, 647}, {2.3, 0}, true},
      {"west", {-1.2, 647}, {0, 0}},
      {"west", {-1.2, 647}, {-1, 0}},
      {"west", {-1.2, 647}, {-2, 0}},
      {"west", {-1.2, 647}, {-1.3, 0}},
      {"west", {-1.2, 647}, {0.5, 0}},
      {"west", {-1.2, 647}, {-2.3, 0}, true},
      {"west", {-1.2, 1023.2}, {-1.3, -1}, false, Projection::kLonLat},
      {"north", {1194, -1.1}, {0, 0}},
      {"north", {1194, -1.1}, {0, 1}},
      {"north", {1194, -1.1}, {0, 2}},
      {"north", {1194, -1.1}, {0, 1.3}},
      {"north", {1194, -1.1}, {0, -0.3}},
      {"north", {1194, -1.1}, {0, 1.3}, true},
      {"north", {1194, -1.1}, {0, 1.3}, false, Projection::kEllipsoid},
      {"south", {1194, 2047.6}, {0, 0}},
      {"south", {1194, 2047.6}, {0, -1}},
      {"south", {1194, 2047.6}, {0, -2}},
      {"south", {1194, 2047.6}, {0, -1.3}},
      {"south", {1194, 2047.6}, {0, 0.3}},
      {"south", {1194, 2047.6}, {0, -1.3}, false, Projection::kEllipsoid},
      {"north-east", {2046.8, -1.1}, {1.3, 1.3}},
      {"south-west", {-1.2, 2047.6}, {-2, -1}, false, Projection::kEllipsoid},
      // From 78 to 72 degrees north, where the rows' cosines differ most, within one column.
      {"no", {1000.3, 300}, {2, 0}, false, Projection::kSphere, {100, 100 * 256}},
      {"no", {1000.3, 300}, {2, 0}, true, Projection::kSphere, {100, 100 * 256}},
      {"no", {1000.3, 300}, {-2, 0}, true, Projection::kSphere, {100, 100 * 256}},
      {"no", {1000.3, 300}, {2, 2}, true, Projection::kEllipsoid, {100, 100 * 256}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("%s edge, shift %g, %g%s, projection %d", c.edge, c.shift.X, c.shift.Y,
                        c.with_lat_cos ? " on the ground" : "", static_cast<int>(c.projection)));
    View view = View::AtTile({}, kZoom + 1, c.size, c.projection);
    view.origin = {c.origin.X * 256, c.origin.Y * 256};
    const TDoubleRect corners = CornersOf(view);
    const Ref<ICoordConverter> converter =
        factory->GetCoordConverterByCode(std::array{3785, 3395, 4326}[static_cast<int>(c.projection) - 1], 1);
    const double latitude = std::clamp((corners.Top + corners.Bottom) / 2, -85.0, 85.0) * std::numbers::pi / 180;
    const double ground = c.with_lat_cos ? std::cos(latitude) : 1;
    const Shift shift{{c.shift.X * kTileMetres * ground, c.shift.Y * kTileMetres * ground}, c.with_lat_cos};

    constexpr int32_t kReach = 8;
    const TPoint first{static_cast<int32_t>(c.origin.X) - kReach, static_cast<int32_t>(c.origin.Y) - kReach};
    const Tiles landing =
        Landing(*converter, shift, corners,
                {first.X, first.Y, first.X + c.size.X / 256 + 2 * kReach, first.Y + c.size.Y / 256 + 2 * kReach});
    EXPECT_FALSE(landing.empty()) << "a case that shows nothing";
    EXPECT_EQ(Drawn(*converter, shift, corners), landing);
  }
}

}  // namespace
}  // namespace zav::test
