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
  if (const auto inner = Inner()) inner->Remove(listener);
}

void TNotifierOneOperation::ExecuteOperation(IInterface* message) {
  if (executed_.Inc() != 1) return;
  const Ref<TNotifierOneOperation> alive(this);
  // The inner notifier stays in reach meanwhile, so that Remove still takes the listener out of the notification and
  // waits for a call to it that is running.
  const Ref<INotifierInternal> inner = Inner();
  TryFinally([&] { inner->Notify(message); },
             [this] {
               WriteLock lock(lock_);
               notifier_ = nullptr;
             });
  // On the way out `inner` lets go of the listeners, outside the lock, since their ends may call Remove.
}

}  // namespace zav
