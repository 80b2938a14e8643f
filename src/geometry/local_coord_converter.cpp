/*
 * Adds to the header's linear mapping between local and map pixels what needs more than one line:
 * comparing views, locating the centre in degrees and rounding rectangles.
 */
#include "geometry/local_coord_converter.h"

#include "core/exception.h"

namespace zav {

TLocalCoordConverter::TLocalCoordConverter(const TRect& local_rect, Ref<IProjectionInfo> projection, double scale,
                                           TDoublePoint zero)
    : local_rect_(local_rect), projection_(std::move(projection)), scale_(scale), zero_(zero) {
  // The accessors use the projection without asking whether it is nil.
  Assert(projection_);
}

bool TLocalCoordConverter::GetIsSameConverter(const Ref<TLocalCoordConverter>& other) const {
  return other && local_rect_ == other->local_rect_ && projection_->GetIsSameProjectionInfo(other->projection_) &&
         GetRectInMapPixel() == other->GetRectInMapPixel();
}

TDoublePoint TLocalCoordConverter::GetCenterLonLat() const {
  TDoublePoint center = GetCenterMapPixelFloat();
  Zoom zoom = GetZoom();
  // Works on copies and comes first, so that a centre beyond the world's edge is converted from
  // its wrapped position.
  GetGeoConverter()->CheckPixelPosFloat(center, zoom, true);
  return GetGeoConverter()->PixelPosFloat2LonLat(center, zoom);
}

TRect TLocalCoordConverter::RoundCorners(const TDoubleRect& rect, TRectRoundingMode mode) {
  const auto [first, second] = CornerRoundings(mode);
  return {RoundCoordinate(rect.Left, first), RoundCoordinate(rect.Top, first), RoundCoordinate(rect.Right, second),
          RoundCoordinate(rect.Bottom, second)};
}

}  // namespace zav
