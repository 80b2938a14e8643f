#include "config/threads/background_task.h"

namespace zav {

TBackgroundTask::TBackgroundTask(const Ref<INotifierOneOperation>& app_closing, Callback callback,
                                 Ref<IThreadConfig> config, std::string name)
    : TInterfacedThread(std::move(config), std::move(name)), callback_(std::move(callback)) {
  Assert(callback_);
  on_closing_ = Subscription(app_closing, [this] { Terminate(); });
  if (app_closing->IsExecuted()) Terminate();
}

void TBackgroundTask::StartExecute() {
  requested_ = true;
  wake_.Set();
}

void TBackgroundTask::StopExecute() {
  // In this order a run can never begin with a request from before the call and an operation from after it.
  requested_ = false;
  cancel_->NextOperation();
}

void TBackgroundTask::Terminate() {
  TInterfacedThread::Terminate();
  wake_.Set();
  StopExecute();
}

void TBackgroundTask::Execute() {
  while (!IsTerminated()) {
    wake_.Wait();
    wake_.Reset();
    const int32_t operation_id = cancel_->GetCurrentOperation();
    if (!IsTerminated() && requested_.exchange(false)) callback_(operation_id, cancel_);
  }
}

}  // namespace zav
