#include "core/events/subscription.h"

#include "core/exception.h"

namespace zav {
namespace {

// Returns what undoes it.
template <class Notifier, class Listener>
std::function<void()> Connect(const Ref<Notifier>& notifier, const Ref<Listener>& listener) {
  if (!notifier || !listener) return nullptr;
  std::function<void()> remove = [notifier, listener] { notifier->Remove(listener); };
  notifier->Add(listener);
  return remove;
}

}  // namespace

Subscription::Subscription(const Ref<INotifier>& notifier, const Ref<IListener>& listener)
    : remove_(Connect(notifier, listener)) {}

Subscription::Subscription(const Ref<INotifier>& notifier, const std::function<void()>& callback)
    : Subscription(notifier, MakeRef<TNotifyNoMmgEventListener>(callback)) {}

Subscription::Subscription(const Ref<INotifierTime>& notifier, const Ref<IListenerTime>& listener)
    : remove_(Connect(notifier, listener)) {}

Subscription::Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  Reset();
  remove_ = std::exchange(other.remove_, nullptr);
  return *this;
}

void Subscription::Reset() noexcept {
  if (remove_) IgnoreErrors(std::exchange(remove_, nullptr));
}

}  // namespace zav
