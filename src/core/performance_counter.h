// Counters of how often and how long an operation runs, in named lists that nest. Safe from any thread.
// Durations are in days.
#pragma once

#include <cstdint>
#include <string>

#include "core/lists/sorted_set.h"
#include "core/ref.h"

namespace zav {

class TInternalPerformanceCounterStaticData final : public IInterface {
 public:
  struct Values {
    int32_t id = 0;
    std::string name;
    uint32_t count = 0;
    double total = 0;
    double longest = 0;
    double shortest = 0;
  };

  explicit TInternalPerformanceCounterStaticData(Values values) : values_(std::move(values)) {}

  int32_t GetId() const { return values_.id; }
  const std::string& GetName() const { return values_.name; }
  uint32_t GetCounter() const { return values_.count; }
  double GetTotalTime() const { return values_.total; }
  double GetMaxTime() const { return values_.longest; }
  double GetMinTime() const { return values_.shortest; }

 private:
  const Values values_;
};

using IInternalPerformanceCounterStaticData = TInternalPerformanceCounterStaticData;
using CounterSnapshots = TIDInterfaceList<IInternalPerformanceCounterStaticData>;

class IInternalPerformanceCounter : public virtual IInterface {
 public:
  virtual int32_t GetId() const = 0;
  virtual std::string GetName() const = 0;
  // Returns the context for FinishOperation; 0 when nothing is measured. Neither allocates.
  virtual int64_t StartOperation() = 0;
  virtual void FinishOperation(int64_t context) = 0;
  virtual uint32_t GetCounter() const = 0;
  virtual double GetTotalTime() const = 0;
  virtual double GetMaxTime() const = 0;
  virtual double GetMinTime() const = 0;
  virtual Ref<IInternalPerformanceCounterStaticData> GetStaticData() const = 0;
};

class IInternalPerformanceCounterFactory : public virtual IInterface {
 public:
  virtual Ref<IInternalPerformanceCounter> Build(std::string name) const = 0;
};

class IInternalPerformanceCounterList : public virtual IInterface {
 public:
  virtual std::string GetName() const = 0;
  virtual bool GetHasItems() const = 0;
  // The counters of this list and of all lists below it, by ID.
  virtual Ref<CounterSnapshots> GetStaticDataList() const = 0;
  virtual void AppendStaticDataToList(CounterSnapshots& list) const = 0;
  // The counter or sub list at `index`, which then moves on; nil at the end.
  virtual Ref<IInterface> GetNextItem(int& index) const = 0;
  virtual Ref<IInternalPerformanceCounter> CreateAndAddNewCounter(std::string name) = 0;
  virtual Ref<IInternalPerformanceCounterList> CreateAndAddNewSubList(std::string name) = 0;
  virtual void AddSubList(Ref<IInternalPerformanceCounterList> list) = 0;
};

// A list of real counters.
Ref<IInternalPerformanceCounterList> MakePerformanceCounterList(std::string name);
// A TInternalPerformanceCounterFake: it measures nothing, and is its own counters and sub lists.
Ref<IInternalPerformanceCounterList> MakeFakePerformanceCounterList();

// Counts one operation that lasts as long as this object.
class [[nodiscard]] TimedOperation {
 public:
  explicit TimedOperation(const Ref<IInternalPerformanceCounter>& counter)
      : counter_(*counter), context_(counter_.StartOperation()) {}
  ~TimedOperation() {
    IgnoreErrors([this] { counter_.FinishOperation(context_); });
  }
  TimedOperation(const TimedOperation&) = delete;
  TimedOperation& operator=(const TimedOperation&) = delete;

 private:
  IInternalPerformanceCounter& counter_;
  const int64_t context_;
};

}  // namespace zav
