// A listener that folds notifications into timed callbacks.
#pragma once

#include <functional>

#include "core/events/flags.h"
#include "core/events/subscription.h"

namespace zav {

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
