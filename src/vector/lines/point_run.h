// The points of one line or ring, and the plane geometry on them. Immutable.
#pragma once

#include <span>
#include <vector>

#include "core/point.h"
#include "core/ref.h"
#include "vector/streams/enum_double_point.h"

namespace zav {

using PointSpan = std::span<const TDoublePoint>;

// The bounds in pixel orientation. Raises without a point.
TDoubleRect ProjectedBounds(PointSpan points);

class PointRun : public IInterface {
 public:
  // At least 1.
  int GetCount() const { return static_cast<int>(points_.size()); }
  PointSpan GetPoints() const { return points_; }
  // A ring of more than one point ends on its first again. The stream keeps the line alive until its end.
  Ref<IEnumDoublePoint> GetEnum() const;

  // The points as a walk meets them, that is with the first of a ring once more at the end.
  size_t WalkLength() const { return points_.size() + (closed_ && points_.size() > 1 ? 1 : 0); }
  TDoublePoint WalkPoint(size_t index) const { return points_[index < points_.size() ? index : 0]; }

 protected:
  // Copies the points; a ring drops one last point that repeats its first. Raises without a point.
  PointRun(bool closed, PointSpan points);

  template <class Measure>
  double SumOverSegments(const Measure& measure) const {
    double sum = 0;
    for (size_t i = 1; i < WalkLength(); ++i) sum += measure(points_[i - 1], WalkPoint(i));
    return sum;
  }

  bool HasSamePoints(const PointRun& other) const;
  bool PassesNear(TDoublePoint point, double squared_limit) const;
  bool CrossesOutline(const TDoubleRect& rect) const;
  bool Encloses(TDoublePoint point) const;
  bool Overlaps(const TDoubleRect& rect) const;
  double PlaneArea() const;

 private:
  // Stops at the first segment for which `test` holds.
  template <class Test>
  bool AnySegment(const Test& test) const;

  const bool closed_;
  const std::vector<TDoublePoint> points_;
};

}  // namespace zav
