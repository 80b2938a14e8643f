// Stages (see stages.h) that cut a stream to a rectangle, one border after another, holding back one point a border.
#pragma once

#include <array>
#include <optional>

#include "vector/streams/stages.h"

namespace zav {

// Removes what lies beyond one side of a rectangle and inserts the crossings. A point on the line is kept.
class BorderClipper {
 public:
  enum class Side { kLeft, kRight, kTop, kBottom };

  BorderClipper(Side side, const TDoubleRect& rect);

  template <class Source>
  std::optional<TDoublePoint> Next(const Source& source) {
    if (held_) return std::exchange(held_, std::nullopt);
    while (const std::optional<TDoublePoint> point = source()) {
      if (const std::optional<TDoublePoint> given = Take(*point)) return given;
    }
    return std::nullopt;
  }

 private:
  enum class Place { kOutside, kOnLine, kInside, kBreak };

  std::optional<TDoublePoint> Take(TDoublePoint point);
  Place GetPointCode(TDoublePoint point) const;
  TDoublePoint GetIntersection(TDoublePoint a, TDoublePoint b) const;

  bool vertical_;
  bool keeps_greater_;
  double border_;
  TDoublePoint previous_;
  Place previous_place_ = Place::kBreak;
  std::optional<TDoublePoint> held_;
};

class PathClipper {
 public:
  explicit PathClipper(const TDoubleRect& rect = {})
      : borders_{{{Side::kBottom, rect}, {Side::kTop, rect}, {Side::kLeft, rect}, {Side::kRight, rect}}} {}

  template <int kBorders = 4, class Source>
  std::optional<TDoublePoint> Next(const Source& source) {
    if constexpr (kBorders == 0) {
      return source();
    } else {
      return borders_[kBorders - 1].Next([&] { return Next<kBorders - 1>(source); });
    }
  }

 private:
  using Side = BorderClipper::Side;

  std::array<BorderClipper, 4> borders_;
};

// A ring that starts beyond a border comes out of it open, so rings are closed before the first border and after each.
class RingClipper {
 public:
  explicit RingClipper(const TDoubleRect& rect = {})
      : borders_{{{Side::kBottom, rect}, {Side::kRight, rect}, {Side::kTop, rect}, {Side::kLeft, rect}}} {}

  template <int kBorders = 4, class Source>
  std::optional<TDoublePoint> Next(const Source& source) {
    if constexpr (kBorders == 0) {
      return closers_[0].Next(source);
    } else {
      const auto closed = [&] { return Next<kBorders - 1>(source); };
      return closers_[kBorders].Next([&] { return borders_[kBorders - 1].Next(closed); });
    }
  }

 private:
  using Side = BorderClipper::Side;

  std::array<BorderClipper, 4> borders_;
  std::array<RingCloser, 5> closers_;
};

}  // namespace zav
