// A flag and a counter for use from any thread, as plain members.
#pragma once

#include <atomic>
#include <cstdint>

namespace zav {

class TSimpleFlagWithInterlock {
 public:
  void SetFlag() { value_ = true; }
  bool CheckFlag() const { return value_; }
  bool CheckFlagAndReset() { return value_.exchange(false); }

 private:
  std::atomic<bool> value_{false};
};

class TCounterInterlock {
 public:
  // Both return the new value.
  int32_t Inc() { return ++value_; }
  int32_t Dec() { return --value_; }
  int32_t GetValue() const { return value_; }
  bool CheckEqual(int32_t value) const { return value_ == value; }
  // Returns the old value.
  int32_t Reset() { return value_.exchange(0); }

 private:
  std::atomic<int32_t> value_{0};
};

}  // namespace zav
