// Pools of working objects that are made in great numbers. To its user a pooled object is an ordinary counted one;
// when its last reference goes it is reset and parked for the next user. Safe from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "core/events/notifier_time.h"
#include "core/events/subscription.h"
#include "core/performance_counter.h"
#include "core/ref.h"
#include "core/synchronizer.h"

namespace zav {

class FreeList;

// The base of a class that can be pooled. One that was made without a pool, or has outlived it, is simply destroyed.
class TObjectFromPoolAbstract : public virtual IInterface {
 protected:
  TObjectFromPoolAbstract();
  ~TObjectFromPoolAbstract() override;

  // Drops what the last user left. Runs before the object is parked and under no lock, so it may release other
  // objects of the same pool.
  virtual void ResetForPool() noexcept {}
  // Readies an object that a refill makes ahead of need, on the time notifier's thread: what it does here, such as
  // touching fresh memory, the user who pulls the object is spared.
  virtual void PrepareAhead() noexcept {}

 private:
  friend class FreeList;
  friend class TObjectPoolBase;

  void Dispose() noexcept final;
  void SetParked(bool parked);

  Ref<FreeList> home_;
  TObjectFromPoolAbstract* next_parked_ = nullptr;
};

using TObjectFromPoolBase = TObjectFromPoolAbstract;

// A pool rests with its stock parked: one object above the middle of its range. A pull that leaves less than half the
// stock asks the time notifier's thread for a pass soon, at which the pool makes its stock up again, so that the rest
// of a burst of pulls, and the next burst, find objects made and readied ahead; the pull itself never waits for that.
// Every 30 seconds a pool with fewer than `minimum` parked objects makes up its stock too, one with more than `maximum`
// trims to one below the middle, and one that nobody pulled from since the last check gives back what it holds beyond
// its stock.
class TObjectPoolBase : public virtual IInterface {
 public:
  int GetFreeCount() const;

 protected:
  using Maker = std::function<Ref<TObjectFromPoolAbstract>()>;

  // `name` names the counter of made objects. `create_object` also runs on the time notifier's thread.
  TObjectPoolBase(std::string name, const Ref<IInternalPerformanceCounterList>& counters,
                  const Ref<INotifierTime>& time_notifier, Ref<IReadWriteSync> lock, int minimum, int maximum,
                  Maker create_object);
  ~TObjectPoolBase() override;

  Ref<TObjectFromPoolAbstract> PullObject();

 private:
  Ref<TObjectFromPoolAbstract> CreateObject();
  void MakeUpStock();
  void Rebalance();

  const int minimum_;
  const int maximum_;
  const int stock_;
  const Maker create_object_;
  const Ref<INotifierTime> time_notifier_;
  Ref<IInternalPerformanceCounter> counter_;
  Ref<FreeList> free_list_;
  std::atomic<bool> pulled_ = false;
  std::atomic<bool> stock_requested_ = false;
  Subscription on_request_;
  Subscription on_time_;
};

template <class T>
class ObjectPool : public TObjectPoolBase {
 public:
  ObjectPool(
      std::string name, const Ref<IInternalPerformanceCounterList>& counters, const Ref<INotifierTime>& time_notifier,
      Ref<IReadWriteSync> lock, int minimum, int maximum,
      std::function<Ref<T>()> create_object = [] { return MakeRef<T>(); })
      : TObjectPoolBase(std::move(name), counters, time_notifier, std::move(lock), minimum, maximum,
                        std::move(create_object)) {}

  // The object parked last, or a new one. A hit allocates nothing.
  Ref<T> Pull() { return static_cast<T*>(PullObject().get()); }
};

}  // namespace zav
