#include "core/events/listener_links.h"

namespace zav {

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

// The links are undone outside the lock, since that waits for listeners that are running on other threads.
void TListenerNotifierLinksList::DeactivateLinks() {
  std::vector<Subscription> connected;
  WriteLock lock(lock_);
  connected.swap(connected_);
  active_ = false;
}

}  // namespace zav
