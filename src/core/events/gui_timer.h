// A window timer of the thread that made it, which feeds a time notifier with the tick count. It starts disabled:
// nothing ticks, and no timer exists, until it is enabled. An interval of 0 never ticks.
#pragma once

#include <cstdint>
#include <memory>

#include "core/events/notifier_time.h"
#include "core/performance_counter.h"
#include "platform/desktop.h"

namespace zav {

// Every member must be called on the thread that made the object, which must run a message loop for the ticks to come;
// release it there too.
class TGuiTimer final : public IInterface {
 public:
  TGuiTimer(Ref<INotifierTimeInternal> notifier, Ref<IInternalPerformanceCounter> counter, uint32_t interval_ms);

  bool GetEnabled() const { return timer_ != nullptr; }
  void SetEnabled(bool enabled);

 private:
  void OnTimer();

  const Ref<INotifierTimeInternal> notifier_;
  const Ref<IInternalPerformanceCounter> counter_;
  const uint32_t interval_;
  std::unique_ptr<platform::WindowTimer> timer_;
};

}  // namespace zav
