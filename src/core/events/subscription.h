// A registration of a listener that undoes itself.
#pragma once

#include <functional>

#include "core/events/notifier.h"
#include "core/events/notifier_time.h"

namespace zav {

// Keeps a listener on a notifier until it is reset or destroyed; after that no call to the listener is running.
// Declare it after the members that its callback uses, so that it goes first:
//
//   Subscription on_change_{config_->GetChangeNotifier(), [this] { Refresh(); }};
//
// Resetting waits for a running callback, so do not hold a lock that the callback takes.
class Subscription {
 public:
  Subscription() = default;
  // With a nil notifier or listener these do nothing.
  Subscription(const Ref<INotifier>& notifier, const Ref<IListener>& listener);
  Subscription(const Ref<INotifier>& notifier, const std::function<void()>& callback);
  Subscription(const Ref<INotifierTime>& notifier, const Ref<IListenerTime>& listener);
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { Reset(); }

  void Reset() noexcept;

 private:
  std::function<void()> remove_;
};

}  // namespace zav
