// One line of a path or one ring of a polygon, in one of the three spaces. Immutable, and so safe from any thread.
// Lines are made by IVectorItemsFactory.
#pragma once

#include "core/events/notifier_operation.h"
#include "geometry/datum.h"
#include "geometry/primitives.h"
#include "vector/lines/point_run.h"
#include "vector/lines/spaces.h"

namespace zav {

template <class Space, Shape kShape>
class SingleLine final : public PointRun, public Space {
  using Kind = LineKind<Space, kShape>;

 public:
  SingleLine(Space space, PointSpan points) : PointRun(kShape == Shape::kPolygon, points), Space(std::move(space)) {
    if constexpr (Kind::kLonLat) Assert(this->GetBounds());
  }

  // Equal counts and equal hashes other than 0 are taken for equal points.
  bool IsSame(const SingleLine& other) const requires Kind::kLonLat {
    if (&other == this) return true;
    if (other.GetCount() != GetCount()) return false;
    if (this->GetHash() != 0 && this->GetHash() == other.GetHash()) return true;
    return this->GetBounds()->IsEqual(other.GetBounds()->GetRect()) && HasSamePoints(other);
  }

  // Metres; of a ring, its perimeter.
  double CalcLength(const IDatum& datum) const requires Kind::kLonLat {
    return SumOverSegments([&](TDoublePoint a, TDoublePoint b) { return datum.CalcDist(a, b); });
  }

  // Square metres. Stops early once the operation is cancelled.
  double CalcArea(const IDatum& datum, const Ref<INotifierOperation>& cancel_notifier = nullptr,
                  int operation_id = 0) const requires Kind::kLonLatPolygon {
    return GetCount() < 3 ? 0 : datum.CalcPolygonArea(GetPoints(), cancel_notifier, operation_id);
  }

  // Square pixels.
  double CalcArea() const requires Kind::kProjectedPolygon { return PlaneArea(); }

  // The limit is compared with the squared distance. Only points beside a segment are hit, not those at or beyond its
  // ends.
  bool IsPointOnPath(TDoublePoint point, double limit) const requires Kind::kProjectedPath {
    return PassesNear(point, limit);
  }
  bool IsPointOnBorder(TDoublePoint point, double limit) const requires Kind::kProjectedPolygon {
    return PassesNear(point, limit);
  }

  // Whether the line crosses the rectangle's outline: one wholly inside does not.
  bool IsRectIntersectPath(const TDoubleRect& rect) const requires Kind::kProjectedPath {
    return IsIntersectProjectedRects(this->GetBounds(), rect) && CrossesOutline(rect);
  }
  bool IsRectIntersectBorder(const TDoubleRect& rect) const requires Kind::kProjectedPolygon {
    return IsIntersectProjectedRects(this->GetBounds(), rect) && CrossesOutline(rect);
  }

  // By the even-odd rule. The right and top edges belong to the ring, the left and bottom ones do not.
  bool IsPointInPolygon(TDoublePoint point) const requires Kind::kProjectedPolygon { return Encloses(point); }
  bool IsRectIntersectPolygon(const TDoubleRect& rect) const requires Kind::kProjectedPolygon {
    return IsIntersectProjectedRects(this->GetBounds(), rect) && Overlaps(rect);
  }
};

using ILonLatPathLine = SingleLine<LonLatSpace, Shape::kPath>;
using ILonLatPolygonLine = SingleLine<LonLatSpace, Shape::kPolygon>;
using IProjectedPathLine = SingleLine<ProjectedSpace, Shape::kPath>;
using IProjectedPolygonLine = SingleLine<ProjectedSpace, Shape::kPolygon>;
using ILocalPathLine = SingleLine<LocalSpace, Shape::kPath>;
using ILocalPolygonLine = SingleLine<LocalSpace, Shape::kPolygon>;

}  // namespace zav
