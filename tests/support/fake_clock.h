// A clock that stands still until the test moves it. It is in charge for as long as it lives.
#pragma once

#include <atomic>

#include "platform/clock.h"

namespace zav::test {

class FakeClock : public platform::Clock {
 public:
  std::atomic<uint32_t> ticks{1000};
  std::atomic<TDateTime> utc{45000.5};
  std::atomic<double> local_offset{0};
  std::atomic<int64_t> precise_ticks{1};
  std::atomic<int64_t> precise_frequency{1000};

  // Returns the new tick count, ready for a time notifier.
  uint32_t Advance(uint32_t milliseconds) {
    utc = utc + milliseconds / (1000.0 * kSecondsPerDay);
    return ticks += milliseconds;
  }

  uint32_t TickCount() override { return ticks; }
  TDateTime UtcNow() override { return utc; }
  double LocalOffset() override { return local_offset; }
  int64_t PreciseTicks() override { return precise_ticks; }
  int64_t PreciseFrequency() override { return precise_frequency; }
  // Only lets other threads run.
  void Sleep(uint32_t) override { System().Sleep(1); }

 private:
  platform::Replaceable<platform::Clock> in_charge_{*this};
};

}  // namespace zav::test
