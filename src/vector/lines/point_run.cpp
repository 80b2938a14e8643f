/*
 * Keeps the points of a line or ring, without a ring's repeated closing point, and answers plane
 * questions by walking its segments. WalkLength and WalkPoint bring a ring's first point back at
 * the end, so the enumerator, the segment tests and the area close a ring alike. The crossing and
 * enclosure tests rest on one rule for where a segment meets a level line.
 */
#include "vector/lines/point_run.h"

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "geometry/primitives.h"

namespace zav {
namespace {

class TEnumDoublePointBySingleLine final : public IEnumDoublePoint {
 public:
  explicit TEnumDoublePointBySingleLine(const PointRun* line) : line_(line) {}

  std::optional<TDoublePoint> Next() override {
    if (!line_) return std::nullopt;
    const TDoublePoint point = line_->WalkPoint(index_);
    // Letting go of the line with its last point makes each later call return nothing. A run has
    // at least one point, so the index meets the length exactly.
    if (++index_ == line_->WalkLength()) line_ = nullptr;
    return point;
  }

 private:
  Ref<const PointRun> line_;
  size_t index_ = 0;
};

std::vector<TDoublePoint> StoredPoints(bool closed, PointSpan points) {
  Assert(!points.empty(), "Empty line");
  // The size check keeps a ring of one point, whose first and last are the same, from being
  // emptied.
  const bool repeats_first = closed && points.size() > 1 && DoublePointsEqual(points.front(), points.back());
  return {points.begin(), points.end() - (repeats_first ? 1 : 0)};
}

// A segment owns its end with the smaller Y and not the other, so a vertex on the line counts once.
bool SpansY(TDoublePoint a, TDoublePoint b, double y) { return (a.Y <= y && y < b.Y) || (b.Y <= y && y < a.Y); }

// The X at which the segment crosses the line at `y`; NaN, which passes no comparison, when it does not.
double CrossingX(TDoublePoint a, TDoublePoint b, double y) {
  // The half-open test rules out a level segment, so the divisor is not zero. From (0, 0) to (10,
  // 20) at 5 this gives 5 * 10 / 20 + 0 = 2.5.
  return SpansY(a, b, y) ? (y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X : NAN;
}

double CrossingY(TDoublePoint a, TDoublePoint b, double x) { return CrossingX({a.Y, a.X}, {b.Y, b.X}, x); }

bool SegmentCrossesOutline(TDoublePoint a, TDoublePoint b, const TDoubleRect& rect) {
  const auto in_width = [&](double x) { return rect.Left <= x && x < rect.Right; };
  const auto in_height = [&](double y) { return rect.Top <= y && y < rect.Bottom; };
  return in_width(CrossingX(a, b, rect.Top)) || in_width(CrossingX(a, b, rect.Bottom)) ||
         in_height(CrossingY(a, b, rect.Left)) || in_height(CrossingY(a, b, rect.Right));
}

}  // namespace

TDoubleRect ProjectedBounds(PointSpan points) {
  Assert(!points.empty(), "Empty line");
  TDoubleRect bounds = DoubleRect(points.front(), points.front());
  for (const TDoublePoint& point : points) {
    bounds = {std::min(bounds.Left, point.X), std::min(bounds.Top, point.Y), std::max(bounds.Right, point.X),
              std::max(bounds.Bottom, point.Y)};
  }
  return bounds;
}

PointRun::PointRun(bool closed, PointSpan points) : closed_(closed), points_(StoredPoints(closed, points)) {}

Ref<IEnumDoublePoint> PointRun::GetEnum() const { return MakeRef<TEnumDoublePointBySingleLine>(this); }

template <class Test>
bool PointRun::AnySegment(const Test& test) const {
  for (size_t i = 1; i < WalkLength(); ++i) {
    if (test(points_[i - 1], WalkPoint(i))) return true;
  }
  return false;
}

bool PointRun::HasSamePoints(const PointRun& other) const {
  return std::ranges::equal(points_, other.points_, DoublePointsEqual);
}

bool PointRun::PassesNear(TDoublePoint point, double squared_limit) const {
  return AnySegment([&](TDoublePoint a, TDoublePoint b) {
    const TDoublePoint offset{point.X - a.X, point.Y - a.Y};
    const TDoublePoint step{b.X - a.X, b.Y - a.Y};
    const double dot = offset.X * step.X + offset.Y * step.Y;
    const double squared_length = step.X * step.X + step.Y * step.Y;
    // Also drops a segment of zero length, where both values are 0, before the division. For (0,
    // 0) to (10, 0) and the point (4, 3), dot is 40 of 100 and 9 is compared with the limit.
    if (dot <= 0 || dot >= squared_length) return false;
    const double along = dot / squared_length;
    const TDoublePoint across{offset.X - along * step.X, offset.Y - along * step.Y};
    return across.X * across.X + across.Y * across.Y < squared_limit;
  });
}

bool PointRun::CrossesOutline(const TDoubleRect& rect) const {
  return AnySegment([&](TDoublePoint a, TDoublePoint b) { return SegmentCrossesOutline(a, b, rect); });
}

bool PointRun::Encloses(TDoublePoint point) const {
  if (points_.size() < 3) return false;
  bool inside = false;
  for (size_t i = 1; i < WalkLength(); ++i) {
    // Each crossing left of the point flips the answer. In a square from 0 to 10, the point (5, 5)
    // has crossings at 0 and 10; only 0 is less, so one flip leaves it inside.
    if (CrossingX(WalkPoint(i), points_[i - 1], point.Y) < point.X) inside = !inside;
  }
  return inside;
}

// When the outlines do not cross, the shapes meet only if one holds the other.
bool PointRun::Overlaps(const TDoubleRect& rect) const {
  if (PixelPointInRect(points_.front(), rect)) return true;
  bool corner_inside = false;
  const bool crosses = AnySegment([&](TDoublePoint a, TDoublePoint b) {
    // Tests the rectangle's top left corner in the same pass. A crossing stops the walk with the
    // parity unfinished, which does not matter because the result is then true.
    if (CrossingX(a, b, rect.Top) < rect.Left) corner_inside = !corner_inside;
    return SegmentCrossesOutline(a, b, rect);
  });
  return crosses || corner_inside;
}

double PointRun::PlaneArea() const {
  // The sum is twice the signed area, and its sign depends on the ring's direction. A square of
  // side 10 gives 200 / 2 = 100.
  return std::abs(SumOverSegments([](TDoublePoint a, TDoublePoint b) { return (a.X + b.X) * (a.Y - b.Y); })) / 2;
}

}  // namespace zav
