#include "core/events/gui_timer.h"

#include "core/exception.h"
#include "platform/clock.h"

namespace zav {

TGuiTimer::TGuiTimer(Ref<INotifierTimeInternal> notifier, Ref<IInternalPerformanceCounter> counter,
                     uint32_t interval_ms)
    : notifier_(std::move(notifier)), counter_(std::move(counter)), interval_(interval_ms) {
  Assert(notifier_ && counter_);
}

void TGuiTimer::SetEnabled(bool enabled) {
  // Like a timer of interval 0, it then never ticks.
  if (enabled == GetEnabled() || interval_ == 0) return;
  timer_ = enabled ? platform::CurrentDesktop().StartTimer(interval_, [this] { OnTimer(); }) : nullptr;
}

void TGuiTimer::OnTimer() {
  const TimedOperation timed(counter_);
  notifier_->Notify(platform::TickCount());
}

}  // namespace zav
