/*
 * Starts, reprioritises and retires one worker thread. The lock orders Start, priority changes and
 * the end of Run. The last release decides who frees the object: the releasing thread, or the
 * worker itself once Execute has returned.
 */
#include "config/threads/interfaced_thread.h"

namespace zav {

TInterfacedThread::TInterfacedThread(Ref<IThreadConfig> config, std::string name)
    : config_(std::move(config)),
      name_(std::move(name)),
      on_config_change_(config_->GetChangeNotifier(), [this] { ApplyPriority(); }) {}

void TInterfacedThread::Start() {
  WriteLock lock(lock_);
  if (worker_ || terminated_) return;
  worker_ = std::make_unique<platform::Thread>([this] { Run(); }, config_->Priority.Get());
}

void TInterfacedThread::BeforeDestruction() noexcept {
  on_config_change_.Reset();
  IgnoreErrors([this] { Terminate(); });
  worker_.reset();
}

void TInterfacedThread::Dispose() noexcept {
  if (!worker_ || !worker_->IsCurrent()) return Free();
  // Run is still on this thread's stack and uses the members, so it frees the object itself as its
  // last step.
  released_on_worker_ = true;
  IgnoreErrors([this] { Terminate(); });
}

void TInterfacedThread::Run() {
  platform::SetCurrentThreadName(name_);
  if (!terminated_) IgnoreErrors([this] { Execute(); });
  {
    WriteLock lock(lock_);
    finished_ = true;
  }
  if (released_on_worker_) Free();
}

void TInterfacedThread::ApplyPriority() {
  const platform::ThreadPriority priority = config_->Priority.Get();
  WriteLock lock(lock_);
  if (worker_ && !finished_) worker_->SetPriority(priority);
}

}  // namespace zav
