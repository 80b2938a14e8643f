#include "core/object_pool.h"

#include "core/exception.h"

namespace zav {

// The parked objects of one pool. Its objects share it with the pool, so that they can outlive the pool.
class FreeList final : public IInterface {
 public:
  explicit FreeList(Ref<IReadWriteSync> lock) : lock_(std::move(lock)) {}

  int Count() const {
    ReadLock lock(lock_);
    return count_;
  }

  // Takes an object without references. Returns false once the pool is gone.
  bool Park(TObjectFromPoolAbstract* object) {
    WriteLock lock(lock_);
    if (closed_) return false;
    object->next_parked_ = std::exchange(head_, object);
    ++count_;
    return true;
  }

  // Hands out an object without references, or null when no more than `keep` are parked.
  TObjectFromPoolAbstract* Pop(int keep = 0) {
    WriteLock lock(lock_);
    if (!head_ || count_ <= keep) return nullptr;
    TObjectFromPoolAbstract* object = std::exchange(head_, head_->next_parked_);
    object->SetParked(false);
    --count_;
    return object;
  }

  void Trim(int keep) {
    while (const TObjectFromPoolAbstract* object = Pop(keep)) object->Free();
  }

  void Close() {
    {
      WriteLock lock(lock_);
      closed_ = true;
    }
    Trim(0);
  }

 private:
  const Ref<IReadWriteSync> lock_;
  TObjectFromPoolAbstract* head_ = nullptr;
  int count_ = 0;
  bool closed_ = false;
};

TObjectFromPoolAbstract::TObjectFromPoolAbstract() = default;
TObjectFromPoolAbstract::~TObjectFromPoolAbstract() = default;

void TObjectFromPoolAbstract::Dispose() noexcept {
  if (!home_) return Free();
  // Once parked, this object can be freed by another thread while Park is still leaving the list's lock.
  const Ref<FreeList> home = home_;
  SetParked(true);
  ResetForPool();
  if (home->Park(this)) return;
  SetParked(false);
  Free();
}

void TObjectFromPoolAbstract::SetParked(bool parked) { count_.store(parked ? kParked : 0, std::memory_order_relaxed); }

TObjectPoolBase::TObjectPoolBase(std::string name, const Ref<IInternalPerformanceCounterList>& counters,
                                 const Ref<INotifierTime>& time_notifier, Ref<IReadWriteSync> lock, int minimum,
                                 int maximum, Maker create_object)
    : minimum_(minimum), maximum_(maximum), create_object_(std::move(create_object)) {
  constexpr uint32_t kRebalanceInterval = 30'000;
  Assert(counters && time_notifier && lock && 0 <= minimum && minimum < maximum);
  counter_ = counters->CreateAndAddNewCounter(std::move(name));
  free_list_ = MakeRef<FreeList>(std::move(lock));
  on_time_ = Subscription(time_notifier, MakeRef<TListenerTimeCheck>(kRebalanceInterval, [this] { Rebalance(); }));
}

TObjectPoolBase::~TObjectPoolBase() {
  on_time_.Reset();
  free_list_->Close();
}

int TObjectPoolBase::GetFreeCount() const { return free_list_->Count(); }

Ref<TObjectFromPoolAbstract> TObjectPoolBase::PullObject() {
  if (TObjectFromPoolAbstract* object = free_list_->Pop()) return object;
  return CreateObject();
}

Ref<TObjectFromPoolAbstract> TObjectPoolBase::CreateObject() {
  const TimedOperation timed(counter_);
  Ref<TObjectFromPoolAbstract> object = create_object_();
  object->home_ = free_list_;
  return object;
}

void TObjectPoolBase::Rebalance() {
  const int target = minimum_ + (maximum_ - minimum_) / 2;
  const int count = free_list_->Count();
  if (count > maximum_) free_list_->Trim(target - 1);
  if (count >= minimum_) return;
  // Dropping a new object's only reference parks it.
  for (int parked = count; parked <= target; ++parked) CreateObject()->PrepareAhead();
}

}  // namespace zav
