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

  struct Popped {
    TObjectFromPoolAbstract* object;  // Without references; null when no more than `keep` were parked.
    int left;
  };

  Popped Pop(int keep = 0) {
    WriteLock lock(lock_);
    if (!head_ || count_ <= keep) return {nullptr, count_};
    TObjectFromPoolAbstract* object = std::exchange(head_, head_->next_parked_);
    object->SetParked(false);
    return {object, --count_};
  }

  void Trim(int keep) {
    while (const TObjectFromPoolAbstract* object = Pop(keep).object) object->Free();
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
    : minimum_(minimum),
      maximum_(maximum),
      stock_(minimum + (maximum - minimum) / 2 + 1),
      create_object_(std::move(create_object)),
      time_notifier_(time_notifier) {
  constexpr uint32_t kRebalanceInterval = 30'000;
  constexpr uint32_t kEveryPass = 0;
  Assert(counters && time_notifier && lock && 0 <= minimum && minimum < maximum);
  counter_ = counters->CreateAndAddNewCounter(std::move(name));
  free_list_ = MakeRef<FreeList>(std::move(lock));
  on_request_ = Subscription(time_notifier, MakeRef<TListenerTimeCheck>(kEveryPass, [this] {
                               if (stock_requested_.exchange(false)) MakeUpStock();
                             }));
  on_time_ = Subscription(time_notifier, MakeRef<TListenerTimeCheck>(kRebalanceInterval, [this] { Rebalance(); }));
}

TObjectPoolBase::~TObjectPoolBase() {
  on_time_.Reset();
  on_request_.Reset();
  free_list_->Close();
}

int TObjectPoolBase::GetFreeCount() const { return free_list_->Count(); }

Ref<TObjectFromPoolAbstract> TObjectPoolBase::PullObject() {
  pulled_.store(true, std::memory_order_relaxed);
  const auto [object, left] = free_list_->Pop();
  if (left < stock_ / 2 && !stock_requested_.exchange(true)) time_notifier_->RequestPass();
  if (object) return object;
  return CreateObject();
}

Ref<TObjectFromPoolAbstract> TObjectPoolBase::CreateObject() {
  const TimedOperation timed(counter_);
  Ref<TObjectFromPoolAbstract> object = create_object_();
  object->home_ = free_list_;
  return object;
}

// Dropping a new object's only reference parks it, readied. One pass makes no more than a stock, however fast others
// pull meanwhile.
void TObjectPoolBase::MakeUpStock() {
  for (int made = 0; made < stock_ && free_list_->Count() < stock_; ++made) CreateObject()->PrepareAhead();
}

void TObjectPoolBase::Rebalance() {
  const int count = free_list_->Count();
  const bool idle = !pulled_.exchange(false, std::memory_order_relaxed);
  if (count > maximum_) {
    free_list_->Trim(stock_ - 2);
  } else if (idle && count > stock_) {
    free_list_->Trim(stock_);
  }
  if (count < minimum_) MakeUpStock();
}

}  // namespace zav
