#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace zav::platform {
namespace {

class PosixClock final : public Clock {
 public:
  uint32_t TickCount() override { return static_cast<uint32_t>(PreciseTicks() / 1'000'000); }

  TDateTime UtcNow() override {
    const std::chrono::duration<double> seconds = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpoch + seconds.count() / kSecondsPerDay;
  }

  double LocalOffset() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    return localtime_r(&now, &local) ? static_cast<double>(local.tm_gmtoff) / kSecondsPerDay : 0;
  }

  int64_t PreciseTicks() override {
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  int64_t PreciseFrequency() override { return 1'000'000'000; }
  void Sleep(uint32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

}  // namespace

Clock& Clock::System() {
  static PosixClock clock;
  return clock;
}

}  // namespace zav::platform
