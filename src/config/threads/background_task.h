// A worker that sleeps until it is asked to run, and ends when the application closes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "config/threads/interfaced_thread.h"
#include "core/events/notifier_operation.h"

namespace zav {

// An owner whose members the callback uses declares its task after them, so that the task goes first.
class TBackgroundTask final : public TInterfacedThread {
 public:
  // Should return early once `cancel->IsOperationCanceled(operation_id)`.
  using Callback = std::function<void(int32_t operation_id, const Ref<INotifierOperation>& cancel)>;

  TBackgroundTask(const Ref<INotifierOneOperation>& app_closing, Callback callback, Ref<IThreadConfig> config,
                  std::string name);

  // Any number of calls during a run give one more run.
  void StartExecute();
  // Cancels the current run and drops a queued one.
  void StopExecute();
  void Terminate() override;

 private:
  void Execute() override;

  const Callback callback_;
  const Ref<TNotifierOperation> cancel_ = MakeRef<TNotifierOperation>();
  std::atomic<bool> requested_{false};
  platform::Event wake_;
  Subscription on_closing_;
};

using IBackgroundTask = TBackgroundTask;

}  // namespace zav
