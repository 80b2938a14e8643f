// Growable buffers in which the points of a line are gathered. One serves one thread at a time. They come from the
// pools of point_pools.h and keep their memory while they are parked.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/object_pool.h"
#include "core/point.h"

namespace zav {

// The capacity that a buffer of `capacity` points grows to in order to hold `needed`.
size_t GrownPointCapacity(size_t capacity, size_t needed);

template <class Point>
class PointBuffer : public TObjectFromPoolBase {
 public:
  void Clear() { points_.clear(); }
  // Never shrinks the buffer.
  void ClearWithCapacity(int capacity) {
    Clear();
    if (capacity > 0) MakeRoom(capacity);
  }
  // Drops all but the first `count` points.
  void Truncate(int count) {
    if (count < GetCount()) points_.resize(count);
  }

  int GetCount() const { return static_cast<int>(points_.size()); }
  int GetCapacity() const { return static_cast<int>(points_.capacity()); }
  // Valid until the buffer next changes.
  std::span<const Point> GetPoints() const { return points_; }

 protected:
  void ResetForPool() noexcept override { Clear(); }

  void MakeRoom(size_t more) {
    const size_t needed = points_.size() + more;
    if (needed > points_.capacity()) points_.reserve(GrownPointCapacity(points_.capacity(), needed));
  }

  std::vector<Point> points_;
};

class TDoublePointsAggregator final : public PointBuffer<TDoublePoint> {
 public:
  void Add(TDoublePoint point) {
    MakeRoom(1);
    points_.push_back(point);
  }
  // `points` must not lie in this buffer.
  void AddPoints(std::span<const TDoublePoint> points);
};

// Two 16.16 fixed-point numbers.
struct FixedPoint {
  int32_t X = 0;
  int32_t Y = 0;

  bool operator==(const FixedPoint&) const = default;
};

class TFixedPointArrayAggregator final : public PointBuffer<FixedPoint> {
 public:
  // Ties round to even. A coordinate that does not fit becomes the nearest that does, and NaN becomes 0.
  void Add(TDoublePoint point);
  // Returns true, and adds nothing, for an empty point.
  bool AddIfNotEmpty(TDoublePoint point);
};

using IDoublePointsAggregator = TDoublePointsAggregator;
using IFixedPointArrayAggregator = TFixedPointArrayAggregator;

}  // namespace zav
