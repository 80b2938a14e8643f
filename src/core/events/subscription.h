// Registrations of listeners that undo themselves.
#pragma once

#include <functional>
#include <vector>

#include "core/events/notifier.h"
#include "core/events/notifier_time.h"
#include "core/synchronizer.h"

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

// Connects and disconnects many pairs at once. Starts inactive, and disconnects when it is destroyed.
// Safe from any thread.
class TListenerNotifierLinksList final : public IInterface {
 public:
  // An active list connects the pair at once.
  void Add(const Ref<IListener>& listener, const Ref<INotifier>& notifier);
  void Add(const Ref<IListenerTime>& listener, const Ref<INotifierTime>& notifier);
  void ActivateLinks();
  void DeactivateLinks();

 private:
  void AddLink(std::function<Subscription()> connect);

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS(true);
  std::vector<std::function<Subscription()>> links_;
  std::vector<Subscription> connected_;
  bool active_ = false;
};

using IListenerNotifierLinksList = TListenerNotifierLinksList;

// Folds any number of notifications into at most one callback an interval, on the time notifier's thread.
class TNotifyEventListenerSync final : public IListener {
 public:
  TNotifyEventListenerSync(const Ref<INotifierTime>& time_notifier, uint32_t interval_ms,
                           std::function<void()> callback);

  void Notification(IInterface*) override { pending_.SetFlag(); }

 private:
  const std::function<void()> callback_;
  TSimpleFlagWithInterlock pending_;
  Subscription on_time_;
};

}  // namespace zav
