/*
 * Keeps the latest power state as an immutable object, which a poll replaces under the lock only
 * when the state differs.
 */
#include "core/services/battery_status.h"

namespace zav {

TBatteryStatus::TBatteryStatus() {
  constexpr uint32_t kPollInterval = 1000;
  Poll();
  timer_ = platform::CurrentDesktop().StartTimer(kPollInterval, [this] { Poll(); });
}

Ref<IBatteryStatusStatic> TBatteryStatus::GetStatic() const {
  ReadLock lock(lock_);
  return static_;
}

void TBatteryStatus::Poll() {
  const platform::PowerStatus status = platform::CurrentDesktop().QueryPower();
  {
    WriteLock lock(lock_);
    if (static_ && static_->Equals(status)) return;
    static_ = MakeRef<TBatteryStatusStatic>(status);
  }
  // The write lock is gone by now, so code run from here can call GetStatic.
  DoChangeNotifyAll();
}

}  // namespace zav
