// UTC and local time, with the offset between them as it was last computed. Safe from any thread.
#pragma once

#include <atomic>

#include "core/events/notifier.h"
#include "platform/clock.h"

namespace zav {

class TSystemTimeProvider final : public IInterface {
 public:
  TSystemTimeProvider() { SystemTimeChanged(); }

  TDateTime GetUTCTime() const { return platform::UtcNow(); }
  TDateTime GetLocalTime() const { return GetUTCTime() + offset_; }
  // 0 stands for "no time" and stays 0. The date's own daylight saving is not looked at.
  TDateTime UTCToLocalTime(TDateTime utc) const { return utc == 0 ? 0 : utc + offset_; }
  Ref<INotifier> GetSystemTimeChangedNotifier() const { return notifier_; }

  // For the code that learns that the clock or the time zone was changed.
  void SystemTimeChanged() {
    offset_ = platform::CurrentClock().LocalOffset();
    notifier_->Notify(nullptr);
  }

 private:
  const Ref<INotifierInternal> notifier_ = MakeRef<TNotifierBase>();
  std::atomic<double> offset_{0};
};

using ISystemTimeProvider = TSystemTimeProvider;
using ISystemTimeProviderInternal = TSystemTimeProvider;

}  // namespace zav
