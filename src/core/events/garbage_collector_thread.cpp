/*
 * Runs one thread that notifies the time notifier, then pauses until the interval ends or a pass
 * is requested. Stop comes from the closing notification or the destructor, and sets the flag
 * before its request so that the woken worker sees it.
 */
#include "core/events/garbage_collector_thread.h"

#include "core/exception.h"
#include "platform/clock.h"

namespace zav {

TGarbageCollectorThread::TGarbageCollectorThread(const Ref<INotifierOneOperation>& app_closing,
                                                 Ref<IInternalPerformanceCounter> counter,
                                                 Ref<INotifierTimeInternal> time_notifier, uint32_t sleep_ms)
    : counter_(std::move(counter)),
      time_notifier_(std::move(time_notifier)),
      sleep_ms_(sleep_ms),
      on_closing_(app_closing, [this] { Stop(); }) {
  Assert(app_closing && counter_ && time_notifier_);
  if (!app_closing->IsExecuted()) thread_.emplace([this] { Run(); });
}

TGarbageCollectorThread::~TGarbageCollectorThread() { Stop(); }

// The request ends the pause at once.
void TGarbageCollectorThread::Stop() {
  stopping_ = true;
  if (time_notifier_) time_notifier_->RequestPass();
}

void TGarbageCollectorThread::Run() {
  for (;;) {
    {
      const TimedOperation timed(counter_);
      time_notifier_->Notify(platform::TickCount());
    }
    if (stopping_) return;
    time_notifier_->WaitForRequest(sleep_ms_);
    // Tested again after the pause, so that a stop does not cost one more pass.
    if (stopping_) return;
  }
}

}  // namespace zav
