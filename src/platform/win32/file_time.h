// The system's time stamps as date-times.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace zav::platform {

// Day 0 in the system's units of 100 ns since 1601.
inline constexpr int64_t kFileTimeOfDayZero = 94'353'120'000'000'000;

inline TDateTime FromFileTime(FILETIME time) {
  const uint64_t units = uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
  return static_cast<double>(static_cast<int64_t>(units - kFileTimeOfDayZero)) / (1e7 * kSecondsPerDay);
}

// Rounded to the millisecond.
inline FILETIME ToFileTime(TDateTime time) {
  const double days = std::isnan(time) ? 0 : std::clamp(time, -109'000.0, 2'958'465.0);
  const int64_t units = kFileTimeOfDayZero + std::llround(days * kSecondsPerDay * 1000) * 10'000;
  return {static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
}

}  // namespace zav::platform
