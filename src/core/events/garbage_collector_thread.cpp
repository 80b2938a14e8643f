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
      on_closing_(app_closing, [this] { stop_.Set(); }) {
  Assert(app_closing && counter_ && time_notifier_);
  if (!app_closing->IsExecuted()) thread_.emplace([this] { Run(); });
}

TGarbageCollectorThread::~TGarbageCollectorThread() { stop_.Set(); }

void TGarbageCollectorThread::Run() {
  do {
    const TimedOperation timed(counter_);
    time_notifier_->Notify(platform::TickCount());
  } while (!stop_.WaitFor(sleep_ms_));
}

}  // namespace zav
