// What the system asks of the user's desktop: message boxes, the power supply, window timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/replaceable.h"

namespace zav::platform {

// The defaults are the system's codes for "unknown".
struct PowerStatus {
  uint8_t ac_line_status = 255;
  uint8_t battery_flag = 255;
  uint8_t battery_life_percent = 255;
  int32_t battery_full_life_time = -1;

  bool operator==(const PowerStatus&) const = default;
};

// Stops ticking when it is destroyed, which must happen on the thread that started it.
class WindowTimer {
 public:
  virtual ~WindowTimer() = default;
};

class Desktop {
 public:
  static Desktop& System();
  virtual ~Desktop() = default;

  // Shows a modal box, which pumps the thread's messages while it is open. The native build prints the text.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  virtual PowerStatus QueryPower() = 0;
  // Calls `tick` from the calling thread's message loop, and drops what it raises. The native build has no such loop.
  virtual std::unique_ptr<WindowTimer> StartTimer(uint32_t interval_ms, std::function<void()> tick) = 0;
};

inline Desktop& CurrentDesktop() { return Replaceable<Desktop>::Current(); }

}  // namespace zav::platform
