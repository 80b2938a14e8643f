// Pairs of listeners and notifiers that connect and disconnect together.
#pragma once

#include <functional>
#include <vector>

#include "core/events/subscription.h"
#include "core/synchronizer.h"

namespace zav {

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

}  // namespace zav
