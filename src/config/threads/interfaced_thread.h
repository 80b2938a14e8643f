// A counted worker thread whose priority follows a setting. Safe from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "config/threads/thread_config.h"
#include "core/events/subscription.h"
#include "platform/thread.h"

namespace zav {

// The object lives as long as its worker, and no worker outlives the module: the last release asks the worker to end
// and waits for it. When the worker itself makes that release, the object goes once Execute has returned.
class TInterfacedThread : public virtual IInterface {
 public:
  // Does nothing the second time, or after Terminate.
  void Start();
  // Asks the worker to end, without waiting.
  virtual void Terminate() { terminated_ = true; }

 protected:
  TInterfacedThread(Ref<IThreadConfig> config, std::string name);

  // The work. An exception ends the worker silently.
  virtual void Execute() = 0;
  bool IsTerminated() const { return terminated_; }

  void BeforeDestruction() noexcept override;

 private:
  void Dispose() noexcept final;
  void Run();
  void ApplyPriority();

  const Ref<IThreadConfig> config_;
  const std::string name_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::unique_ptr<platform::Thread> worker_;
  std::atomic<bool> terminated_{false};
  bool finished_ = false;
  bool released_on_worker_ = false;
  Subscription on_config_change_;
};

using IThread = TInterfacedThread;

}  // namespace zav
