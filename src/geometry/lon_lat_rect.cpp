/*
 * Builds geographic rectangles from corners or points, refusing NaN, and answers how they overlap,
 * with Top as the northern side.
 */
#include "geometry/lon_lat_rect.h"

#include "core/exception.h"

namespace zav {
namespace {

TDoubleRect BoundsOf(std::span<const TDoublePoint> points) {
  Assert(!points.empty());
  // Starting from the first point rather than from zeros keeps (0, 0) out of the bounds.
  TDoubleRect bounds = DoubleRect(points.front(), points.front());
  for (const TDoublePoint point : points) {
    Assert(!PointIsEmpty(point));
    bounds = UnionLonLatRects(bounds, DoubleRect(point, point));
  }
  return bounds;
}

}  // namespace

TLonLatRect::TLonLatRect(const TDoubleRect& rect) : rect_(rect) {
  Assert(!PointIsEmpty(rect.TopLeft()) && !PointIsEmpty(rect.BottomRight()));
}

TLonLatRect::TLonLatRect(std::span<const TDoublePoint> points) : rect_(BoundsOf(points)) {}

bool TLonLatRect::IsPointInRect(TDoublePoint point) const {
  return !PointIsEmpty(point) && IsIntersecWithRect(DoubleRect(point, point));
}

std::optional<TDoubleRect> TLonLatRect::IntersecWithRect(const TDoubleRect& rect) const {
  return IntersectLonLatRects(rect_, rect);
}

std::optional<TDoubleRect> TLonLatRect::IntersecWithLonLatRect(const Ref<TLonLatRect>& other) const {
  if (!other) return std::nullopt;
  // The shortcut gives an equal rectangle whole, even one without area, for which IntersecWithRect
  // may find nothing.
  return IsEqualRect(other) ? rect_ : IntersecWithRect(other->rect_);
}

bool TLonLatRect::IsIntersecWithRect(const TDoubleRect& rect) const {
  // Denies the four ways to lie apart. Right 10 against Left 10 is none of them, so touching
  // counts.
  return !(rect_.Left > rect.Right || rect_.Right < rect.Left || rect_.Top < rect.Bottom || rect_.Bottom > rect.Top);
}

}  // namespace zav
