// Time as the system tells it. Every member is safe from any thread.
#pragma once

#include <cstdint>

#include "platform/replaceable.h"

namespace zav {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

inline constexpr TDateTime kUnixEpoch = 25569;
inline constexpr int kSecondsPerDay = 86400;

namespace platform {

class Clock {
 public:
  static Clock& System();
  virtual ~Clock() = default;

  // Milliseconds since the machine started. Wraps after 49.7 days, so compare differences only.
  virtual uint32_t TickCount() = 0;
  virtual TDateTime UtcNow() = 0;
  // Local time minus UTC at this moment, in days.
  virtual double LocalOffset() = 0;
  // A monotonic high-resolution count and its ticks a second; both are 0 where the system has none.
  virtual int64_t PreciseTicks() = 0;
  virtual int64_t PreciseFrequency() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;
};

inline Clock& CurrentClock() { return Replaceable<Clock>::Current(); }
inline uint32_t TickCount() { return CurrentClock().TickCount(); }
inline TDateTime UtcNow() { return CurrentClock().UtcNow(); }
inline TDateTime LocalNow() { return UtcNow() + CurrentClock().LocalOffset(); }

}  // namespace platform
}  // namespace zav
