// A rectangle of local pixels (a window, a bitmap, a tile) placed over the map pixels of one zoom. Immutable, and so
// safe from any thread; local_coord_converter_factory.h makes them.
#pragma once

#include "geometry/projection_info.h"

namespace zav {

// At scale 1 with a whole offset every integer point converts exactly, and the rounding mode makes no difference.
class TLocalCoordConverter final : public IInterface {
 public:
  // `scale` is local pixels to a map pixel; `zero` is the map pixel under local (0, 0).
  TLocalCoordConverter(const TRect& local_rect, Ref<IProjectionInfo> projection, double scale, TDoublePoint zero);

  // Looks at the scale and the offset only as far as the rectangle in map pixels shows them.
  bool GetIsSameConverter(const Ref<TLocalCoordConverter>& other) const;
  const Ref<IProjectionInfo>& GetProjectionInfo() const { return projection_; }
  Zoom GetZoom() const { return projection_->GetZoom(); }
  const Ref<ICoordConverter>& GetGeoConverter() const { return projection_->GetGeoConverter(); }
  double GetScale() const { return scale_; }
  TRect GetLocalRect() const { return local_rect_; }
  TPoint GetLocalRectSize() const {
    return {static_cast<int32_t>(local_rect_.Width()), static_cast<int32_t>(local_rect_.Height())};
  }
  TRect GetRectInMapPixel() const { return LocalRect2MapRect(local_rect_, TRectRoundingMode::kOuter); }
  TDoubleRect GetRectInMapPixelFloat() const { return LocalRect2MapRectFloat(local_rect_); }
  TDoublePoint GetCenterMapPixelFloat() const { return LocalPixelFloat2MapPixelFloat(RectCenter(local_rect_)); }
  // Wraps around the world.
  TDoublePoint GetCenterLonLat() const;

  TDoublePoint LocalPixelFloat2MapPixelFloat(TDoublePoint p) const {
    return {p.X / scale_ + zero_.X, p.Y / scale_ + zero_.Y};
  }
  TDoublePoint LocalPixel2MapPixelFloat(TPoint p) const {
    return LocalPixelFloat2MapPixelFloat(DoublePointFromPoint(p));
  }
  TPoint LocalPixel2MapPixel(TPoint p, TPointRoundingMode mode) const {
    return PointFromDoublePoint(LocalPixel2MapPixelFloat(p), mode);
  }
  TDoubleRect LocalRectFloat2MapRectFloat(const TDoubleRect& r) const {
    return DoubleRect(LocalPixelFloat2MapPixelFloat(r.TopLeft()), LocalPixelFloat2MapPixelFloat(r.BottomRight()));
  }
  TDoubleRect LocalRect2MapRectFloat(const TRect& r) const {
    return LocalRectFloat2MapRectFloat(DoubleRectFromRect(r));
  }
  TRect LocalRect2MapRect(const TRect& r, TRectRoundingMode mode) const {
    return RoundCorners(LocalRect2MapRectFloat(r), mode);
  }

  TDoublePoint MapPixelFloat2LocalPixelFloat(TDoublePoint p) const {
    return {(p.X - zero_.X) * scale_, (p.Y - zero_.Y) * scale_};
  }
  TDoublePoint MapPixel2LocalPixelFloat(TPoint p) const {
    return MapPixelFloat2LocalPixelFloat(DoublePointFromPoint(p));
  }
  TPoint MapPixel2LocalPixel(TPoint p, TPointRoundingMode mode) const {
    return PointFromDoublePoint(MapPixel2LocalPixelFloat(p), mode);
  }
  TDoubleRect MapRectFloat2LocalRectFloat(const TDoubleRect& r) const {
    return DoubleRect(MapPixelFloat2LocalPixelFloat(r.TopLeft()), MapPixelFloat2LocalPixelFloat(r.BottomRight()));
  }
  TDoubleRect MapRect2LocalRectFloat(const TRect& r) const {
    return MapRectFloat2LocalRectFloat(DoubleRectFromRect(r));
  }
  TRect MapRect2LocalRect(const TRect& r, TRectRoundingMode mode) const {
    return RoundCorners(MapRect2LocalRectFloat(r), mode);
  }

  // These raise for a position outside the world.
  TDoublePoint LonLat2LocalPixelFloat(TDoublePoint p) const {
    return MapPixelFloat2LocalPixelFloat(GetGeoConverter()->LonLat2PixelPosFloat(p, GetZoom()));
  }
  TPoint LonLat2LocalPixel(TDoublePoint p, TPointRoundingMode mode) const {
    return PointFromDoublePoint(LonLat2LocalPixelFloat(p), mode);
  }
  TDoubleRect LonLatRect2LocalRectFloat(const TDoubleRect& r) const {
    return MapRectFloat2LocalRectFloat(GetGeoConverter()->LonLatRect2PixelRectFloat(r, GetZoom()));
  }

 private:
  static TRect RoundCorners(const TDoubleRect& rect, TRectRoundingMode mode);

  const TRect local_rect_;
  const Ref<IProjectionInfo> projection_;
  const double scale_;
  const TDoublePoint zero_;
};

using ILocalCoordConverter = TLocalCoordConverter;

}  // namespace zav
