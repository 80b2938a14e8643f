// A registration of a listener that undoes itself.
#pragma once

#include <functional>

#include "core/events/notifier.h"
#include "core/events/notifier_time.h"

namespace zav {

// Keeps a listener on a notifier until it is reset or destroyed; after that the listener is called no more, and no
// call to it is running on another thread. Declare it after the members that its callback uses, so that it goes first:
//
//   Subscription on_change_{config_->GetChangeNotifier(), [this] { Refresh(); }};
//
// Resetting waits for a callback that is running on another thread, so do not hold a lock that the callback takes. The
// callback itself may reset it, or destroy its owner, as long as it touches the owner no more after that. When two
// callbacks on two threads reset each other's subscriptions, the second reset returns at once, and the first callback
// goes on once the second has ended: its owner must outlive both.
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
