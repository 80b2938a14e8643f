/*
 * Works out the offset that a changed view needs and builds the view. Panning, zooming and a
 * change of projection go through Pin, which solves for the offset that puts a map pixel under a
 * local point, then through CreateConverter, which pulls the centre back into the world. Tile
 * views go through Cover to CreateConverterNoScale, which moves nothing. Recenter and Rezoom hand
 * back the source when there is nothing to do.
 */
#include "geometry/local_coord_converter_factory.h"

#include <cmath>
#include <cstdint>

namespace zav {
namespace {

using Factory = TLocalCoordConverterFactorySimpe;
using View = Factory::View;

constexpr double kSamePixel = 0.001;
constexpr double kSameScale = 0.0001;

bool IsNear(TDoublePoint a, TDoublePoint b) {
  return std::abs(a.X - b.X) < kSamePixel && std::abs(a.Y - b.Y) < kSamePixel;
}
TDoublePoint Plus(TDoublePoint a, TDoublePoint b) { return {a.X + b.X, a.Y + b.Y}; }
TDoublePoint Minus(TDoublePoint a, TDoublePoint b) { return {a.X - b.X, a.Y - b.Y}; }
TDoublePoint Divided(TDoublePoint a, double by) { return {a.X / by, a.Y / by}; }
TPoint Nearest(TDoublePoint p) { return PointFromDoublePoint(p, TPointRoundingMode::kNearest); }
// False when Nearest had to stop a coordinate at the end of int32_t, as it does past zoom 23's far edge, 2^31.
bool FitsPoint(TDoublePoint p) {
  const auto fits = [](double v) {
    // The remainder is the signed distance to the nearest whole number, so 2147483647.6 becomes
    // 2147483648 and does not fit; NaN fails both comparisons.
    const double rounded = v - std::remainder(v, 1.0);
    return rounded >= INT32_MIN && rounded <= INT32_MAX;
  };
  return fits(p.X) && fits(p.Y);
}

TRect PixelsInWorld(const ILocalCoordConverter& view) {
  TRect pixels = view.GetRectInMapPixel();
  Zoom zoom = view.GetZoom();
  view.GetGeoConverter()->CheckPixelRect(pixels, zoom);
  return pixels;
}

TRect WholeTiles(const ICoordConverter& geo, const TRect& pixels, Zoom zoom) {
  return geo.TileRect2PixelRect(geo.PixelRect2TileRect(pixels, zoom), zoom);
}

}  // namespace

View Factory::CreateConverter(const TRect& local_rect, Zoom zoom, const Geo& geo, double scale,
                              TDoublePoint zero) const {
  geo->CheckZoom(zoom);
  // Comes before to_center and the exact comparison with 1, which both need the settled scale.
  if (std::abs(scale - 1) < kSameScale) scale = 1;
  const TDoublePoint to_center = Divided(RectCenter(local_rect), scale);

  if (scale == 1 && IsNear(zero, DoublePointFromPoint(Nearest(zero)))) {
    const TDoublePoint wanted = Plus(zero, to_center);
    // Width 5 at offset 10 has its centre at 12.5; an offset taken back from a rounded centre
    // would be 9.5 or 10.5.
    TPoint center = Nearest(wanted);
    // Only a centre that had to move gives a new offset: going through it would shift a view of odd size.
    if (!geo->CheckPixelPosStrict(center, zoom, false) || !FitsPoint(wanted)) {
      zero = Minus(DoublePointFromPoint(center), to_center);
    }
    return CreateConverterNoScale(local_rect, zoom, geo, Nearest(zero));
  }
  // The check corrects center in place; when it had nothing to correct, zero keeps its exact
  // value.
  if (TDoublePoint center = Plus(zero, to_center); !geo->CheckPixelPosFloatStrict(center, zoom, false)) {
    zero = Minus(center, to_center);
  }
  return MakeRef<TLocalCoordConverter>(local_rect, projections_->GetByConverterAndZoom(geo, zoom), scale, zero);
}

View Factory::CreateConverterNoScale(const TRect& local_rect, Zoom zoom, const Geo& geo, TPoint zero) const {
  geo->TilesAtZoom(zoom);  // Raises the zoom's own assertion.
  return MakeRef<TLocalCoordConverter>(local_rect, projections_->GetByConverterAndZoom(geo, zoom), 1.0,
                                       DoublePointFromPoint(zero));
}

// Solves map_pixel = local / scale + zero for zero: map pixel 1000 under local 400 at scale 2
// needs offset 800. CreateConverter may still shift the result, so the pixel stays there only
// while the view's centre is in the world.
View Factory::Pin(const View& source, Zoom zoom, const Geo& geo, TDoublePoint map_pixel, TDoublePoint local) const {
  const double scale = source->GetScale();
  return CreateConverter(source->GetLocalRect(), zoom, geo, scale, Minus(map_pixel, Divided(local, scale)));
}

View Factory::Recenter(const View& source, TDoublePoint map_pixel) const {
  if (IsNear(map_pixel, source->GetCenterMapPixelFloat())) return source;
  return Pin(source, source->GetZoom(), source->GetGeoConverter(), map_pixel, RectCenter(source->GetLocalRect()));
}

View Factory::Rezoom(const View& source, Zoom zoom, TDoublePoint map_pixel) const {
  const Geo& geo = source->GetGeoConverter();
  geo->CheckZoom(zoom);
  if (zoom == source->GetZoom()) return source;
  // The point keeps its fraction of the world's size: if the world doubles between two zooms,
  // pixel 1000 becomes 2000. Its local position comes from the source, and the scale carries over.
  return Pin(source, zoom, geo,
             geo->Relative2PixelPosFloat(geo->PixelPosFloat2Relative(map_pixel, source->GetZoom()), zoom),
             source->MapPixelFloat2LocalPixelFloat(map_pixel));
}

View Factory::ChangeCenterLonLat(const View& source, TDoublePoint lon_lat) const {
  return ChangeCenterLonLatAndZoom(source, source->GetZoom(), lon_lat);
}

View Factory::ChangeCenterLonLatAndZoom(const View& source, Zoom zoom, TDoublePoint lon_lat) const {
  const Geo& geo = source->GetGeoConverter();
  geo->CheckZoom(zoom);
  geo->CheckLonLatPos(lon_lat);
  const TDoublePoint center = geo->LonLat2PixelPosFloat(lon_lat, zoom);
  if (zoom == source->GetZoom()) return Recenter(source, center);
  return Pin(source, zoom, geo, center, RectCenter(source->GetLocalRect()));
}

View Factory::ChangeByLocalDelta(const View& source, TDoublePoint delta) const {
  // The local point at delta becomes local (0, 0), so a positive X moves the view right over the
  // map: 10 local pixels at scale 2 are 5 map pixels.
  return Pin(source, source->GetZoom(), source->GetGeoConverter(), source->LocalPixelFloat2MapPixelFloat(delta), {});
}

View Factory::ChangeCenterToLocalPoint(const View& source, TPoint point) const {
  TDoublePoint center = source->LocalPixel2MapPixelFloat(point);
  Zoom zoom = source->GetZoom();
  // Here a point past the edge may wrap around the world, unlike in
  // ChangeZoomWithFreezeAtVisualPoint.
  source->GetGeoConverter()->CheckPixelPosFloatStrict(center, zoom, true);
  return Recenter(source, center);
}

View Factory::ChangeZoomWithFreezeAtVisualPoint(const View& source, Zoom zoom, TPoint point) const {
  TDoublePoint frozen = source->LocalPixel2MapPixelFloat(point);
  Zoom old_zoom = source->GetZoom();
  // Rezoom derives the local position from the corrected point, so what stays in place is a point
  // inside the world.
  source->GetGeoConverter()->CheckPixelPosFloatStrict(frozen, old_zoom, false);
  return Rezoom(source, zoom, frozen);
}

View Factory::ChangeZoomWithFreezeAtCenter(const View& source, Zoom zoom) const {
  return Rezoom(source, zoom, source->GetCenterMapPixelFloat());
}

View Factory::ChangeConverter(const View& source, const Geo& geo) const {
  if (!geo || source->GetGeoConverter()->IsSameConverter(geo)) return source;
  // The centre travels in degrees because pixels of two projections do not correspond.
  TDoublePoint center = source->GetCenterLonLat();
  geo->CheckLonLatPos(center);
  const Zoom zoom = source->GetZoom();
  return Pin(source, zoom, geo, geo->LonLat2PixelPosFloat(center, zoom), RectCenter(source->GetLocalRect()));
}

View Factory::Cover(const TRect& pixels, Zoom zoom, const Geo& geo) const {
  return CreateConverterNoScale({0, 0, pixels.Right - pixels.Left, pixels.Bottom - pixels.Top}, zoom, geo,
                                pixels.TopLeft());
}

View Factory::CreateForTile(TPoint tile, Zoom zoom, const Geo& geo) const {
  return Cover(geo->TilePos2PixelRect(tile, zoom), zoom, geo);
}

View Factory::CreateBySourceWithStableTileRect(const View& source) const {
  const TRect pixels = PixelsInWorld(*source);
  const TRect tiles = WholeTiles(*source->GetGeoConverter(), pixels, source->GetZoom());
  // Aligned pixels alone are not enough: at scale 2 the local rectangle is twice the size of its
  // tiles.
  if (tiles == pixels && std::abs(source->GetScale() - 1) < kSamePixel) return source;
  return Cover(tiles, source->GetZoom(), source->GetGeoConverter());
}

View Factory::CreateBySourceWithStableTileRectAndOtherGeo(const View& source, const Geo& geo) const {
  if (source->GetGeoConverter()->IsSameConverter(geo)) return CreateBySourceWithStableTileRect(source);
  const Zoom zoom = source->GetZoom();
  TDoubleRect lon_lat = source->GetGeoConverter()->PixelRect2LonLatRect(PixelsInWorld(*source), zoom);
  geo->CheckLonLatRect(lon_lat);
  // A right edge that conversion error puts at 512.0001 stays at 512; rounding outwards would give
  // 513 and reach into another tile.
  const TRect pixels = RectFromDoubleRect(geo->LonLatRect2PixelRectFloat(lon_lat, zoom), TRectRoundingMode::kFloor);
  return Cover(WholeTiles(*geo, pixels, zoom), zoom, geo);
}

}  // namespace zav
