#include "core/performance_counter.h"

#include <algorithm>
#include <atomic>

#include "core/lists/interface_list.h"
#include "core/synchronizer.h"
#include "platform/clock.h"

namespace zav {
namespace {

using platform::CurrentClock;

int32_t NextId() {
  static std::atomic<int32_t> last{0};
  return ++last;
}

class TInternalPerformanceCounter final : public IInternalPerformanceCounter {
 public:
  explicit TInternalPerformanceCounter(std::string name) : name_(std::move(name)) {}

  int32_t GetId() const override { return id_; }
  std::string GetName() const override { return name_; }
  int64_t StartOperation() override { return CurrentClock().PreciseTicks(); }

  void FinishOperation(int64_t context) override {
    const int64_t now = context == 0 ? 0 : CurrentClock().PreciseTicks();
    if (now == 0) return;
    Assert(CurrentClock().PreciseFrequency() == frequency_);
    const int64_t duration = now - context;
    WriteLock lock(lock_);
    ++count_;
    total_ += duration;
    longest_ = std::max(longest_, duration);
    shortest_ = std::min(shortest_, duration);
  }

  uint32_t GetCounter() const override { return GetStaticData()->GetCounter(); }
  double GetTotalTime() const override { return GetStaticData()->GetTotalTime(); }
  double GetMaxTime() const override { return GetStaticData()->GetMaxTime(); }
  double GetMinTime() const override { return GetStaticData()->GetMinTime(); }

  Ref<IInternalPerformanceCounterStaticData> GetStaticData() const override {
    ReadLock lock(lock_);
    const auto days = [this](int64_t ticks) {
      if (frequency_ == 0 || total_ == 0) return 0.0;
      return static_cast<double>(ticks) / static_cast<double>(frequency_) / kSecondsPerDay;
    };
    return MakeRef<TInternalPerformanceCounterStaticData>(TInternalPerformanceCounterStaticData::Values{
        id_, name_, count_, days(total_), days(longest_), days(shortest_)});
  }

 private:
  const int32_t id_ = NextId();
  const std::string name_;
  const int64_t frequency_ = CurrentClock().PreciseFrequency();
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  uint32_t count_ = 0;
  int64_t total_ = 0;
  int64_t longest_ = 0;
  int64_t shortest_ = INT64_MAX;
};

class TInternalPerformanceCounterFactory final : public IInternalPerformanceCounterFactory {
 public:
  Ref<IInternalPerformanceCounter> Build(std::string name) const override {
    return MakeRef<TInternalPerformanceCounter>(std::move(name));
  }
};

class TInternalPerformanceCounterList final : public IInternalPerformanceCounterList {
 public:
  TInternalPerformanceCounterList(std::string name, Ref<IInternalPerformanceCounterFactory> factory)
      : name_(std::move(name)), factory_(std::move(factory)) {}

  std::string GetName() const override { return name_; }
  bool GetHasItems() const override { return items_->IsAllocated(); }

  Ref<CounterSnapshots> GetStaticDataList() const override {
    auto list = MakeRef<CounterSnapshots>();
    AppendStaticDataToList(*list);
    return list;
  }

  void AppendStaticDataToList(CounterSnapshots& list) const override {
    items_->LockedForEach([&](const Ref<IInterface>& item) {
      if (const auto sub_list = RefCast<IInternalPerformanceCounterList>(item)) {
        sub_list->AppendStaticDataToList(list);
      } else if (const auto counter = RefCast<IInternalPerformanceCounter>(item)) {
        list.Add(counter->GetId(), counter->GetStaticData());
      }
    });
  }

  Ref<IInterface> GetNextItem(int& index) const override {
    ReadLock lock(*items_);
    return index < items_->GetCount() ? items_->GetItem(index++) : nullptr;
  }

  Ref<IInternalPerformanceCounter> CreateAndAddNewCounter(std::string name) override {
    auto counter = factory_->Build(std::move(name));
    items_->LockedAdd(counter);
    return counter;
  }

  Ref<IInternalPerformanceCounterList> CreateAndAddNewSubList(std::string name) override {
    auto list = MakeRef<TInternalPerformanceCounterList>(std::move(name), factory_);
    AddSubList(list);
    return list;
  }

  void AddSubList(Ref<IInternalPerformanceCounterList> list) override {
    Assert(list);
    items_->LockedAdd(std::move(list));
  }

 private:
  const std::string name_;
  const Ref<IInternalPerformanceCounterFactory> factory_;
  const Ref<TLockInterfaceList<>> items_ = MakeRef<TLockInterfaceList<>>(true);
};

class TInternalPerformanceCounterFake final : public IInternalPerformanceCounter,
                                              public IInternalPerformanceCounterList {
 public:
  int32_t GetId() const override { return id_; }
  std::string GetName() const override { return {}; }
  int64_t StartOperation() override { return 0; }
  void FinishOperation(int64_t) override {}
  uint32_t GetCounter() const override { return 0; }
  double GetTotalTime() const override { return 0; }
  double GetMaxTime() const override { return 0; }
  double GetMinTime() const override { return 0; }
  Ref<IInternalPerformanceCounterStaticData> GetStaticData() const override { return nullptr; }

  bool GetHasItems() const override { return false; }
  Ref<CounterSnapshots> GetStaticDataList() const override { return nullptr; }
  void AppendStaticDataToList(CounterSnapshots&) const override {}
  Ref<IInterface> GetNextItem(int&) const override { return nullptr; }
  Ref<IInternalPerformanceCounter> CreateAndAddNewCounter(std::string) override { return this; }
  Ref<IInternalPerformanceCounterList> CreateAndAddNewSubList(std::string) override { return this; }
  void AddSubList(Ref<IInternalPerformanceCounterList>) override {}

 private:
  const int32_t id_ = NextId();
};

}  // namespace

Ref<IInternalPerformanceCounterList> MakePerformanceCounterList(std::string name) {
  return MakeRef<TInternalPerformanceCounterList>(std::move(name), MakeRef<TInternalPerformanceCounterFactory>());
}

Ref<IInternalPerformanceCounterList> MakeFakePerformanceCounterList() {
  return MakeRef<TInternalPerformanceCounterFake>();
}

}  // namespace zav
