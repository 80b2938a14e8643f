// The process-wide pools of point buffers and stream stages. Safe from any thread while a PointPools lives.
#pragma once

#include "core/events/notifier_time.h"
#include "core/performance_counter.h"
#include "vector/streams/enum_double_point.h"
#include "vector/streams/points_aggregator.h"

namespace zav {

// Makes the pools; the last of these objects to go releases them. The composition root holds one from before the first
// geometry is made, so that no pool is left to a static destructor. Without one, the functions below raise.
class PointPools {
 public:
  PointPools(const Ref<IInternalPerformanceCounterList>& counters, const Ref<INotifierTime>& time_notifier);
  ~PointPools();
  PointPools(const PointPools&) = delete;
  PointPools& operator=(const PointPools&) = delete;
};

// Empty, with room for at least `capacity` points.
Ref<IDoublePointsAggregator> NewDoublePointsAggregator(int capacity = 0);
Ref<IFixedPointArrayAggregator> NewFixedPointArrayAggregator(int capacity = 0);

// Makes every ring end on its first point.
Ref<IEnumDoublePoint> NewEnumClosePoly(Ref<IEnumDoublePoint> source);

// Drops each point that lies within 1.0, on both axes, of the last one passed, and leading and repeated breaks.
Ref<IEnumProjectedPoint> NewEnumFilterEqual(Ref<IEnumDoublePoint> source);

// Cut rings, or open lines, to a rectangle in pixel orientation. A line that leaves and comes back is joined along the
// border. The output may begin with an empty point or repeat one.
Ref<IEnumProjectedPoint> NewEnumClipByRectClosed(const TDoubleRect& clip, Ref<IEnumDoublePoint> source);
Ref<IEnumProjectedPoint> NewEnumClipByRectOpened(const TDoubleRect& clip, Ref<IEnumDoublePoint> source);

}  // namespace zav
