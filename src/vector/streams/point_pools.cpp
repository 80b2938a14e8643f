/*
 * Lends out point buffers and stream stages from one shared set of pools, which the first
 * PointPools object makes and the last one releases. Each New function finds the current pools,
 * pulls an object and prepares it: a buffer is cleared and given room, a stream gets a fresh stage
 * and its source. A stream then works on demand, its stage drawing points from the source whenever
 * Next is called. Owners are counted under the write lock, but the New functions take no lock, so
 * an owner must live throughout their use.
 */
#include "vector/streams/point_pools.h"

#include "core/exception.h"
#include "core/object_pool.h"
#include "vector/streams/rect_clipper.h"
#include "vector/streams/stages.h"

namespace zav {
namespace {

// A stage as a stream of its own. The stage is made anew for each source, so no state outlasts a user.
template <class Stage>
class PooledStream final : public TObjectFromPoolBase, public IEnumDoublePoint {
 public:
  void Init(const Stage& stage, Ref<IEnumDoublePoint> source) {
    stage_ = stage;
    source_ = std::move(source);
  }

  std::optional<TDoublePoint> Next() override {
    if (!source_) return std::nullopt;
    const std::optional<TDoublePoint> point = stage_.Next([this] { return source_->Next(); });
    // Releases the source as soon as it is drained, not when the stream is parked, and keeps later
    // calls from running the stage past its end.
    if (!point) source_ = nullptr;
    return point;
  }

 private:
  // A stream given up halfway still holds its source, which would otherwise stay alive while
  // parked. The stage can stay, as Init overwrites it.
  void ResetForPool() noexcept override { source_ = nullptr; }

  Stage stage_;
  Ref<IEnumDoublePoint> source_;
};

using TEnumDoublePointClosePoly = PooledStream<RingCloser>;
using TEnumDoublePointFilterEqual = PooledStream<RepeatedPointFilter>;
using TEnumDoublePointClipByRectClosed = PooledStream<RingClipper>;
using TEnumDoublePointClipByRectOpened = PooledStream<PathClipper>;

struct Pools {
  template <class T>
  using Pool = Ref<ObjectPool<T>>;

  template <class T>
  Pool<T> Make(const char* name) const {
    constexpr int kLeastParked = 1;
    constexpr int kMostParked = 4;
    return MakeRef<ObjectPool<T>>(name, counters, time_notifier, MakeSyncSRWOrCS(), kLeastParked, kMostParked);
  }

  // These two must stay ahead of the pools: members are initialized in the order of declaration,
  // and Make reads both.
  Ref<IInternalPerformanceCounterList> counters;
  Ref<INotifierTime> time_notifier;
  Pool<TDoublePointsAggregator> points = Make<TDoublePointsAggregator>("TObjectPoolDoublePointsAggregator");
  Pool<TFixedPointArrayAggregator> fixed = Make<TFixedPointArrayAggregator>("TObjectPoolFixedPointArrayAggregator");
  Pool<TEnumDoublePointClosePoly> closers = Make<TEnumDoublePointClosePoly>("TObjectPoolPointClosePoly");
  Pool<TEnumDoublePointFilterEqual> filters = Make<TEnumDoublePointFilterEqual>("TObjectPoolPointFilterEqual");
  Pool<TEnumDoublePointClipByRectClosed> ring_clippers =
      Make<TEnumDoublePointClipByRectClosed>("TObjectPoolPointClipByRectClosed");
  Pool<TEnumDoublePointClipByRectOpened> path_clippers =
      Make<TEnumDoublePointClipByRectOpened>("TObjectPoolPointClipByRectOpened");
};

// The pools change only while they have no owner, and so no user: users read them without the lock.
struct SharedPools {
  const Ref<IReadWriteSync> lock = MakeSyncSRWOrCS();
  int owners = 0;
  // Holds a value exactly while owners is above 0.
  std::optional<Pools> pools;
};

// A local static is built on the first call, once even if threads race, so it does not depend on
// the order of static initialization between files.
SharedPools& Shared() {
  static SharedPools shared;
  return shared;
}

const Pools& CurrentPools() {
  const std::optional<Pools>& pools = Shared().pools;
  Assert(pools);
  return *pools;
}

template <class Buffer>
Ref<Buffer> NewBuffer(ObjectPool<Buffer>& pool, int capacity) {
  Ref<Buffer> buffer = pool.Pull();
  // The room may exceed the request: a buffer with no memory yet that is asked for 300 points
  // grows to 256 and then 512. A capacity of 0 or less only clears.
  buffer->ClearWithCapacity(capacity);
  return buffer;
}

template <class Stage>
Ref<IEnumDoublePoint> NewStream(ObjectPool<PooledStream<Stage>>& pool, const Stage& stage,
                                Ref<IEnumDoublePoint> source) {
  // Without this check a null source would pass for a stream that has already ended.
  Assert(source);
  Ref<PooledStream<Stage>> stream = pool.Pull();
  stream->Init(stage, std::move(source));
  return stream;
}

}  // namespace

PointPools::PointPools(const Ref<IInternalPerformanceCounterList>& counters, const Ref<INotifierTime>& time_notifier) {
  SharedPools& shared = Shared();
  WriteLock lock(shared.lock);
  // The count rises only after the pools are made, so if making them throws, the next owner tries
  // again. The arguments of later owners are not used while the pools exist.
  if (shared.owners == 0) shared.pools = Pools{counters, time_notifier};
  ++shared.owners;
}

PointPools::~PointPools() {
  SharedPools& shared = Shared();
  WriteLock lock(shared.lock);
  if (--shared.owners == 0) shared.pools.reset();
}

Ref<IDoublePointsAggregator> NewDoublePointsAggregator(int capacity) {
  return NewBuffer(*CurrentPools().points, capacity);
}

Ref<IFixedPointArrayAggregator> NewFixedPointArrayAggregator(int capacity) {
  return NewBuffer(*CurrentPools().fixed, capacity);
}

Ref<IEnumDoublePoint> NewEnumClosePoly(Ref<IEnumDoublePoint> source) {
  return NewStream(*CurrentPools().closers, RingCloser(), std::move(source));
}

Ref<IEnumProjectedPoint> NewEnumFilterEqual(Ref<IEnumDoublePoint> source) {
  return NewStream(*CurrentPools().filters, RepeatedPointFilter(), std::move(source));
}

Ref<IEnumProjectedPoint> NewEnumClipByRectClosed(const TDoubleRect& clip, Ref<IEnumDoublePoint> source) {
  return NewStream(*CurrentPools().ring_clippers, RingClipper(clip), std::move(source));
}

Ref<IEnumProjectedPoint> NewEnumClipByRectOpened(const TDoubleRect& clip, Ref<IEnumDoublePoint> source) {
  return NewStream(*CurrentPools().path_clippers, PathClipper(clip), std::move(source));
}

}  // namespace zav
