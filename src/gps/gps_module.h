// The system's view of one GPS receiver.
#pragma once

#include <array>
#include <string>

#include "core/events/notifier.h"
#include "gps/position.h"
#include "settings/gps_config.h"

namespace zav {

enum class GpsEvent : uint8_t {
  kDisconnected,
  kConnecting,
  kConnected,
  kDisconnecting,
  kTimeOut,
  kConnectError,
  kDataReceived,
  kEchoSounder,
  kCount
};

// Safe from any thread. Notifications carry no message.
class IGPSModule : public virtual IInterface {
 public:
  // May be nil before anything was received.
  virtual Ref<IGPSPosition> GetPosition() = 0;
  virtual TGPSEchoSounderData GetEchoSounderData() = 0;
  // The port and the model of the receiver.
  virtual std::string GetDeviceInfo() const = 0;
  // Sets the machine's clock from the next time that the receiver sends.
  virtual void ApplyUTCDateTime() = 0;
  virtual void ResetDGPS() = 0;
  virtual void ResetUnitInfo() = 0;

  Ref<INotifier> GetDataReceiveNotifier() const { return NotifierOf(GpsEvent::kDataReceived); }
  Ref<INotifier> GetEchoSounderNotifier() const { return NotifierOf(GpsEvent::kEchoSounder); }
  Ref<INotifier> GetConnectingNotifier() const { return NotifierOf(GpsEvent::kConnecting); }
  Ref<INotifier> GetConnectedNotifier() const { return NotifierOf(GpsEvent::kConnected); }
  Ref<INotifier> GetDisconnectingNotifier() const { return NotifierOf(GpsEvent::kDisconnecting); }
  Ref<INotifier> GetDisconnectedNotifier() const { return NotifierOf(GpsEvent::kDisconnected); }
  Ref<INotifier> GetTimeOutNotifier() const { return NotifierOf(GpsEvent::kTimeOut); }
  Ref<INotifier> GetConnectErrorNotifier() const { return NotifierOf(GpsEvent::kConnectError); }
  const Ref<INotifierInternal>& NotifierOf(GpsEvent event) const { return notifiers_[static_cast<size_t>(event)]; }

 protected:
  IGPSModule() {
    for (Ref<INotifierInternal>& notifier : notifiers_) notifier = MakeRef<TNotifierBase>();
  }

  void Notify(GpsEvent event) const { NotifierOf(event)->Notify(nullptr); }

 private:
  std::array<Ref<INotifierInternal>, static_cast<size_t>(GpsEvent::kCount)> notifiers_;
};

// Notifies on the receiver's threads, under no lock. Connect and Disconnect only begin the change.
class IGPSModuleByCOM : public IGPSModule {
 public:
  // Does nothing unless the module is ready. `config` may be nil.
  virtual void Connect(const IGPSModuleByCOMPortSettings& settings, const Ref<IGPSConfig>& config) = 0;
  // Also finishes the log files.
  virtual void Disconnect() = 0;
  virtual bool IsReadyToConnect() const = 0;
};

class IGPSModuleByCOMFactory : public virtual IInterface {
 public:
  virtual Ref<IGPSModuleByCOM> CreateGPSModule() const = 0;
};

}  // namespace zav
