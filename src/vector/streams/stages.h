// Stages of a point stream, as plain values that can be chained without allocating. Next takes the stage's source: a
// callable that gives the next point, or nothing at the end and from then on.
#pragma once

#include <cmath>
#include <optional>
#include <utility>

#include "geometry/primitives.h"

namespace zav {

// Makes every ring end on its first point.
class RingCloser {
 public:
  template <class Source>
  std::optional<TDoublePoint> Next(const Source& source) {
    if (std::exchange(break_pending_, false)) return kEmptyPoint;
    const std::optional<TDoublePoint> point = source();
    if (point && !PointIsEmpty(*point)) {
      if (!first_) first_ = point;
      open_ = *point != *first_;
      return point;
    }
    const std::optional<TDoublePoint> first = std::exchange(first_, std::nullopt);
    if (!std::exchange(open_, false)) return point;
    break_pending_ = point.has_value();
    return first;
  }

 private:
  std::optional<TDoublePoint> first_;
  bool open_ = false;  // The ring's latest point is not its first.
  bool break_pending_ = false;
};

// Thins a stream to steps of more than one unit. The first point of each line always passes.
class RepeatedPointFilter {
 public:
  template <class Source>
  std::optional<TDoublePoint> Next(const Source& source) {
    while (const std::optional<TDoublePoint> point = source()) {
      if (!Passes(*point)) continue;
      last_ = *point;
      return point;
    }
    return std::nullopt;
  }

 private:
  static constexpr double kTolerance = 1.0;

  bool Passes(TDoublePoint point) const {
    if (PointIsEmpty(point) || PointIsEmpty(last_)) return PointIsEmpty(point) != PointIsEmpty(last_);
    return std::abs(point.X - last_.X) > kTolerance || std::abs(point.Y - last_.Y) > kTolerance;
  }

  TDoublePoint last_ = kEmptyPoint;
};

}  // namespace zav
