#include "vector/streams/points_aggregator.h"

#include <algorithm>
#include <cmath>

#include "geometry/primitives.h"

namespace zav {
namespace {

int32_t ToFixed(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp<double>(std::nearbyint(value * 65536), INT32_MIN, INT32_MAX));
}

}  // namespace

size_t GrownPointCapacity(size_t capacity, size_t needed) {
  constexpr size_t kLeast = 256;
  constexpr size_t kBlock = 4096;
  while (capacity < needed) {
    if (capacity < kBlock) {
      capacity = capacity < kLeast ? kLeast : capacity * 2;
    } else {
      // One block at a time would make the copying of a long track quadratic, so a large buffer takes several.
      capacity += kBlock * std::max<size_t>(1, capacity / kBlock / 2);
    }
  }
  return capacity;
}

void TDoublePointsAggregator::AddPoints(std::span<const TDoublePoint> points) {
  MakeRoom(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
}

void TFixedPointArrayAggregator::Add(TDoublePoint point) {
  MakeRoom(1);
  points_.push_back({ToFixed(point.X), ToFixed(point.Y)});
}

bool TFixedPointArrayAggregator::AddIfNotEmpty(TDoublePoint point) {
  if (PointIsEmpty(point)) return true;
  Add(point);
  return false;
}

}  // namespace zav
