#include "platform/clock.h"

#include <windows.h>

#include "platform/win32/file_time.h"

namespace zav::platform {
namespace {

class WindowsClock final : public Clock {
 public:
  uint32_t TickCount() override { return GetTickCount(); }

  TDateTime UtcNow() override {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FromFileTime(now);
  }

  double LocalOffset() override {
    TIME_ZONE_INFORMATION zone;
    const DWORD kind = GetTimeZoneInformation(&zone);
    if (kind == TIME_ZONE_ID_INVALID) return 0;
    const LONG season = kind == TIME_ZONE_ID_DAYLIGHT   ? zone.DaylightBias
                        : kind == TIME_ZONE_ID_STANDARD ? zone.StandardBias
                                                        : 0;
    return -(zone.Bias + season) * 60.0 / kSecondsPerDay;
  }

  int64_t PreciseTicks() override {
    LARGE_INTEGER ticks;
    return QueryPerformanceCounter(&ticks) ? ticks.QuadPart : 0;
  }

  int64_t PreciseFrequency() override {
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
  }

  void Sleep(uint32_t milliseconds) override { ::Sleep(milliseconds); }
};

}  // namespace

Clock& Clock::System() {
  static WindowsClock clock;
  return clock;
}

}  // namespace zav::platform
