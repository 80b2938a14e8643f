// The one thread behind all timed work.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "core/events/notifier_operation.h"
#include "core/events/notifier_time.h"
#include "core/events/subscription.h"
#include "core/performance_counter.h"
#include "platform/thread.h"

namespace zav {

// Feeds `time_notifier` with the tick count, pausing `sleep_ms` between passes or until a pass is requested, from
// construction until the application closes or the object is destroyed. Destruction waits for the current pass, never
// for the pause.
class TGarbageCollectorThread {
 public:
  TGarbageCollectorThread(const Ref<INotifierOneOperation>& app_closing, Ref<IInternalPerformanceCounter> counter,
                          Ref<INotifierTimeInternal> time_notifier, uint32_t sleep_ms);
  ~TGarbageCollectorThread();

 private:
  void Run();
  void Stop();

  const Ref<IInternalPerformanceCounter> counter_;
  const Ref<INotifierTimeInternal> time_notifier_;
  const uint32_t sleep_ms_;
  std::atomic<bool> stopping_ = false;
  Subscription on_closing_;
  std::optional<platform::Thread> thread_;  // Last, so that it is joined before anything that it uses goes.
};

}  // namespace zav
