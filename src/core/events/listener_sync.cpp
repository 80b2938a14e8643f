#include "core/events/listener_sync.h"

#include "core/exception.h"

namespace zav {

TNotifyEventListenerSync::TNotifyEventListenerSync(const Ref<INotifierTime>& time_notifier, uint32_t interval_ms,
                                                   std::function<void()> callback)
    : callback_(std::move(callback)) {
  Assert(time_notifier && callback_);
  on_time_ = Subscription(time_notifier, MakeRef<TListenerTimeCheck>(interval_ms, [this] {
                            if (pending_.CheckFlagAndReset()) callback_();
                          }));
}

}  // namespace zav
