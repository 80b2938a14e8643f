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

void TListenerNotifierLinksList::Add(const Ref<IListener>& listener, const Ref<INotifier>& notifier) {
  AddLink([=] { return Subscription(notifier, listener); });
}

void TListenerNotifierLinksList::Add(const Ref<IListenerTime>& listener, const Ref<INotifierTime>& notifier) {
  AddLink([=] { return Subscription(notifier, listener); });
}

void TListenerNotifierLinksList::AddLink(std::function<Subscription()> connect) {
  WriteLock lock(lock_);
  if (active_) connected_.push_back(connect());
  links_.push_back(std::move(connect));
}

void TListenerNotifierLinksList::ActivateLinks() {
  WriteLock lock(lock_);
  if (std::exchange(active_, true)) return;
  for (const auto& connect : links_) connected_.push_back(connect());
}

void TListenerNotifierLinksList::DeactivateLinks() {
  WriteLock lock(lock_);
  connected_.clear();
  active_ = false;
}

TNotifyEventListenerSync::TNotifyEventListenerSync(const Ref<INotifierTime>& time_notifier, uint32_t interval_ms,
                                                   std::function<void()> callback)
    : callback_(std::move(callback)) {
  Assert(time_notifier && callback_);
  on_time_ = Subscription(time_notifier, MakeRef<TListenerTimeCheck>(interval_ms, [this] {
                            if (pending_.CheckFlagAndReset()) callback_();
                          }));
}

}  // namespace zav
