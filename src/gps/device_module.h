// The GPS module over the device engine: a serial or USB receiver whose fixes it logs, or, while the working folder
// has a file "kyrgps_fly-on-track.cfg", a replay of the logs that this file lists.
#pragma once

#include <atomic>
#include <memory>

#include "core/events/subscription.h"
#include "core/services/system_time_provider.h"
#include "gps/current_fix.h"
#include "gps/devices/engine.h"
#include "gps/gps_module.h"
#include "gps/tracks/track_writer.h"

namespace zav {

// The half that knows no device: it publishes what records say.
class TGPSModuleAbstract : public IGPSModuleByCOM {
 public:
  Ref<IGPSPosition> GetPosition() override;
  TGPSEchoSounderData GetEchoSounderData() override;

 protected:
  explicit TGPSModuleAbstract(Ref<IGPSPositionFactory> factory) : fix_(std::move(factory)) {}

  // What a kind of record means to the listeners.
  enum class Effect { kNone, kCompletesFix, kTellsOfSatellites };

  template <class Record>
  RecordCallback<const Record> Handler(Effect effect) {
    return [this, effect](UnitId unit, const Record& record) { Update(unit, effect, [&] { fix_.Apply(record); }); };
  }
  void UpdateEchoSounder(TKYRGPS_ECHO_SOUNDER& record);
  void ForgetPosition();

  // Runs under the position lock; what it raises is dropped.
  virtual void LogPoint(const CurrentFix& fix, uint8_t unit) = 0;

 private:
  void Update(UnitId unit, Effect effect, const std::function<void()>& apply);

  const Ref<IReadWriteSync> position_lock_ = MakeSyncSRWOrCS();
  CurrentFix fix_;
  uint32_t last_notification_ = 0;

  const Ref<IReadWriteSync> echo_lock_ = MakeSyncSRWOrCS();
  TGPSEchoSounderData echo_;
  bool echo_changed_ = false;
};

// Locks are taken in this order: connect or position, log, the writer's, unit information.
class TGPSModuleByKYRGPS final : public TGPSModuleAbstract {
 public:
  TGPSModuleByKYRGPS(const Ref<ISystemTimeProvider>& time_provider, Ref<IGPSPositionFactory> factory);

  std::string GetDeviceInfo() const override;
  void ApplyUTCDateTime() override { SendCommand(kSetClockCommand); }
  void ResetDGPS() override { SendCommand(kResetDgpsCommand); }
  void ResetUnitInfo() override;

  // Raises when the engine refuses the receiver.
  void Connect(const IGPSModuleByCOMPortSettings& settings, const Ref<IGPSConfig>& config) override;
  void Disconnect() override;
  bool IsReadyToConnect() const override { return engine_.GetAggregateState() == TKYRGPS_UNIT_STATE::kEmpty; }

 private:
  void LogPoint(const CurrentFix& fix, uint8_t unit) override;

  TKYRGPS_PARAMS MakeParams(const IGPSModuleByCOMPortSettings& settings);
  void PrepareLogging(uint32_t kinds, const std::string& folder);
  void WithWriter(const std::function<void(Tkyrgps_track_writer&)>& use);
  void SendCommand(int32_t code);
  void OnState(UnitId unit, TKYRGPS_UNIT_STATE state);
  void ChangeUnitInfo(const std::function<void()>& change);

  const Ref<IReadWriteSync> connect_lock_ = MakeSyncCS();
  std::atomic<uint8_t> unit_{kAllUnits};
  std::atomic<bool> timed_out_{false};

  const Ref<IReadWriteSync> info_lock_ = MakeSyncCS();
  TKYRGPS_UNIT_INFO info_;
  std::string caption_;

  const Ref<IReadWriteSync> log_lock_ = MakeSyncCS();
  std::unique_ptr<Tkyrgps_track_writer> writer_;

  Tkyrgps_object engine_;  // After all that its callbacks use, so that its threads end first.
  Subscription on_time_change_;
};

class TGPSModuleFactoryByKYRGPS final : public IGPSModuleByCOMFactory {
 public:
  TGPSModuleFactoryByKYRGPS(Ref<ISystemTimeProvider> time_provider, Ref<IGPSPositionFactory> position_factory)
      : time_provider_(std::move(time_provider)), position_factory_(std::move(position_factory)) {}

  Ref<IGPSModuleByCOM> CreateGPSModule() const override {
    return MakeRef<TGPSModuleByKYRGPS>(time_provider_, position_factory_);
  }

 private:
  const Ref<ISystemTimeProvider> time_provider_;
  const Ref<IGPSPositionFactory> position_factory_;
};

}  // namespace zav
