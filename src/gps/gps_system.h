// The application's one GPS object. Between the application's start and its closing it connects and disconnects the
// module as the configuration says, and feeds the recorder. It repeats the module's events on the timer's thread.
//
// A receiver that drops switches GPS off in the configuration. The echo-sounder notifier never fires: those values
// reach listeners as changes of the recorder.
#pragma once

#include <optional>

#include "core/events/listener_links.h"
#include "core/events/notifier_operation.h"
#include "core/events/subscription.h"
#include "core/performance_counter.h"
#include "gps/gps_module.h"
#include "gps/recorder.h"

namespace zav {

class TGpsSystem final : public IGPSModule {
 public:
  struct Services {
    Ref<INotifierOneOperation> app_started;
    Ref<INotifierOneOperation> app_closing;
    Ref<IGPSModuleByCOMFactory> module_factory;
    Ref<IGPSConfig> config;
    Ref<IGPSRecorderInternal> recorder;
    Ref<INotifierTime> timer;
    Ref<IInternalPerformanceCounterList> counters;
  };

  explicit TGpsSystem(const Services& services);

  Ref<IGPSPosition> GetPosition() override { return recorder_->GetCurrentPosition(); }
  TGPSEchoSounderData GetEchoSounderData() override { return recorder_->GetLastEchoSounderData(); }
  std::string GetDeviceInfo() const override { return module_->GetDeviceInfo(); }
  void ApplyUTCDateTime() override { module_->ApplyUTCDateTime(); }
  void ResetDGPS() override { module_->ResetDGPS(); }
  void ResetUnitInfo() override { module_->ResetUnitInfo(); }

 private:
  // What one round of the state check found.
  struct Round {
    std::optional<GpsEvent> new_state;
    bool has_data = false;
    bool silent = false;
  };

  // What the configuration has made of the module, as its events tell. kIdle from the end of a session, as the module
  // reports it, so that only one thread, the one that finds it idle, begins the next.
  enum class Session : uint8_t { kIdle, kAsked, kWindingDown };

  void OnStarted();
  void OnClosing();
  void OnConfigChange();
  void OnModuleEvent(GpsEvent event);
  void RecordPosition();
  void OnTimeCheck();
  Round NextRound(GpsEvent& interrupted, int timeout_ms);
  GpsEvent NextState(GpsEvent interrupted);

  const Ref<IGPSConfig> config_;
  const Ref<IGPSRecorderInternal> recorder_;
  const Ref<IInternalPerformanceCounter> data_counter_;
  const Ref<IInternalPerformanceCounter> echo_counter_;
  const Ref<IGPSModuleByCOM> module_;

  const Ref<IReadWriteSync> connect_lock_ = MakeSyncCS();  // Of the next two, and held while connecting.
  Session session_ = Session::kIdle;
  bool reconnect_ = false;  // Switched back on while winding down: the end of the session begins the next.

  // A state goes by the event that announces it.
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();  // Of the next six.
  GpsEvent module_state_ = GpsEvent::kDisconnected;
  GpsEvent reported_state_ = GpsEvent::kDisconnected;
  bool connect_error_pending_ = false;
  bool timeout_pending_ = false;
  bool data_received_ = false;
  std::optional<uint32_t> last_data_;

  const Ref<IListenerNotifierLinksList> links_ = MakeRef<TListenerNotifierLinksList>();
  Subscription on_started_;
  Subscription on_closing_;
};

}  // namespace zav
