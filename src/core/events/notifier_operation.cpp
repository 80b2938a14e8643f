#include "core/events/notifier_operation.h"

#include "core/exception.h"

namespace zav {

TNotifierOperation::TNotifierOperation(Ref<INotifierInternal> notifier) : notifier_(std::move(notifier)) {
  Assert(notifier_);
}

void TNotifierOperation::NextOperation(IInterface* message) {
  current_.Inc();
  notifier_->Notify(message);
}

TNotifierOneOperation::TNotifierOneOperation(Ref<INotifierInternal> notifier) : notifier_(std::move(notifier)) {
  Assert(notifier_);
}

Ref<INotifierInternal> TNotifierOneOperation::Inner() const {
  ReadLock lock(lock_);
  return notifier_;
}

void TNotifierOneOperation::Add(const Ref<IListener>& listener) {
  if (IsExecuted()) return;
  if (const auto inner = Inner()) inner->Add(listener);
}

void TNotifierOneOperation::Remove(const Ref<IListener>& listener) {
  // A listener that drops one would otherwise wait for the very call it runs in.
  if (notifying_thread_ == std::this_thread::get_id()) return;
  if (const auto inner = Inner()) inner->Remove(listener);
}

void TNotifierOneOperation::ExecuteOperation(IInterface* message) {
  if (executed_.Inc() != 1) return;
  // The inner notifier stays in reach meanwhile, so that Remove still waits for a call that is running.
  const Ref<INotifierInternal> inner = Inner();
  notifying_thread_ = std::this_thread::get_id();
  TryFinally([&] { inner->Notify(message); },
             [this] {
               WriteLock lock(lock_);
               notifier_ = nullptr;
               notifying_thread_ = std::thread::id();
             });
}

}  // namespace zav
