#include "core/events/notifier.h"

#include "core/exception.h"

namespace zav {

void TNotifierBase::Add(const Ref<IListener>& listener) {
  Assert(listener);
  listeners_.Add(listener);
}

void TNotifierBase::Remove(const Ref<IListener>& listener) { listeners_.Remove(listener); }

void TNotifierBase::Notify(IInterface* message) {
  const Ref<TNotifierBase> alive(this);
  listeners_.ForEach([message](IListener& listener) { listener.Notification(message); });
}

TNotifyNoMmgEventListener::TNotifyNoMmgEventListener(std::function<void(IInterface*)> callback)
    : callback_(std::move(callback)) {
  Assert(callback_);
}

TNotifyNoMmgEventListener::TNotifyNoMmgEventListener(const std::function<void()>& callback)
    : callback_([callback](IInterface*) { callback(); }) {
  Assert(callback);
}

TNotifyEventListener::TNotifyEventListener(std::function<void(IInterface*)> callback) : callback_(std::move(callback)) {
  Assert(callback_);
}

void TNotifyEventListener::Notification(IInterface* message) {
  if (!stopped_.CheckFlag()) callback_(message);
}

TChangeableBase::TChangeableBase()
    : before_change_(MakeRef<TNotifierBase>()),
      change_(MakeRef<TNotifierBase>()),
      after_change_(MakeRef<TNotifierBase>()) {}

void TChangeableBase::DoChangeNotifyAll() {
  DoBeforeChangeNotify();
  TryFinally([this] { DoChangeNotify(); }, [this] { DoAfterChangeNotify(); });
}

}  // namespace zav
