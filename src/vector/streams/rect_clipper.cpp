/*
 * Cuts a stream at one side of a rectangle by comparing each point's place with that of the point
 * before. When Take returns nothing, Next fetches another point; when a line comes back in, the
 * crossing goes out first and the point itself is held for the next call.
 */
#include "vector/streams/rect_clipper.h"

namespace zav {

// The array must follow the order of Side, whose value is the index.
BorderClipper::BorderClipper(Side side, const TDoubleRect& rect)
    : vertical_(side == Side::kLeft || side == Side::kRight),
      keeps_greater_(side == Side::kLeft || side == Side::kTop),
      border_(std::array{rect.Left, rect.Right, rect.Top, rect.Bottom}[static_cast<size_t>(side)]) {}

std::optional<TDoublePoint> BorderClipper::Take(TDoublePoint point) {
  const Place to = GetPointCode(point);
  const Place from = std::exchange(previous_place_, to);
  const TDoublePoint previous = std::exchange(previous_, point);
  if (from == Place::kInside && to == Place::kOutside) return GetIntersection(previous, point);
  if (from == Place::kOutside && to == Place::kInside) {
    held_ = point;
    return GetIntersection(previous, point);
  }
  if (to == Place::kOutside || (from == Place::kBreak && to == Place::kBreak)) return std::nullopt;
  return point;
}

BorderClipper::Place BorderClipper::GetPointCode(TDoublePoint point) const {
  if (PointIsEmpty(point)) return Place::kBreak;
  const double value = vertical_ ? point.X : point.Y;
  if (value == border_) return Place::kOnLine;
  return (value > border_) == keeps_greater_ ? Place::kInside : Place::kOutside;
}

// Needs points strictly on opposite sides, which keeps the divisor from being zero.
TDoublePoint BorderClipper::GetIntersection(TDoublePoint a, TDoublePoint b) const {
  if (vertical_) return {border_, a.Y + (b.Y - a.Y) / (b.X - a.X) * (border_ - a.X)};
  return {a.X + (b.X - a.X) / (b.Y - a.Y) * (border_ - a.Y), border_};
}

}  // namespace zav
