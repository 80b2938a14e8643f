// The power supply's state, polled once a second from the message loop of the thread that made the object.
#pragma once

#include <memory>

#include "core/events/notifier.h"
#include "core/synchronizer.h"
#include "platform/desktop.h"

namespace zav {

// 255, and -1 for the life time, mean unknown.
class TBatteryStatusStatic final : public IInterface {
 public:
  explicit TBatteryStatusStatic(platform::PowerStatus status) : status_(status) {}

  uint8_t GetACLineStatus() const { return status_.ac_line_status; }
  uint8_t GetBatteryFlag() const { return status_.battery_flag; }
  uint8_t GetBatteryLifePercent() const { return status_.battery_life_percent; }
  // In seconds.
  int32_t GetBatteryFullLifeTime() const { return status_.battery_full_life_time; }
  bool Equals(const platform::PowerStatus& status) const { return status_ == status; }

 private:
  const platform::PowerStatus status_;
};

using IBatteryStatusStatic = TBatteryStatusStatic;

// Release it on the thread that made it.
class TBatteryStatus final : public TChangeableBase {
 public:
  TBatteryStatus();

  // Never nil. Safe from any thread.
  Ref<IBatteryStatusStatic> GetStatic() const;

 private:
  void Poll();

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  Ref<IBatteryStatusStatic> static_;
  std::unique_ptr<platform::WindowTimer> timer_;
};

using IBatteryStatus = TBatteryStatus;

}  // namespace zav
