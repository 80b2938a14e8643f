// The base of all devices. A device serves one connection: its worker thread opens it, initialises it, sends its
// start-up commands and reads until it fails or is told to stop. Public members are safe from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "core/synchronizer.h"
#include "gps/devices/late_thread.h"
#include "gps/devices/packet_queue.h"
#include "gps/devices/params.h"
#include "gps/devices/unit_info.h"
#include "gps/nmea/parser.h"
#include "platform/devices.h"
#include "platform/thread.h"

namespace zav {

using TKYRGPS_UNIT_INFO_CALLBACK = std::function<void(UnitId, unit_info::Index, const std::string& text)>;

struct DeviceSetup {
  UnitId unit;
  std::string source;  // The port's name, or what to replay.
  TKYRGPS_PARAMS params;
  TKYRGPS_UNIT_INFO_CALLBACK on_info;
  Tkyrgps_queue& queue;
  platform::Event& progress;  // Set by the device when the engine has something to act on.
};

class Tkyrgps_device_base : public IInterface {
 public:
  // Bits of ErrorFlags.
  static constexpr uint32_t kNoDevicePath = 1;
  static constexpr uint32_t kOpenFailed = 2;
  static constexpr uint32_t kReadFailed = 4;
  static constexpr uint32_t kReplayFinished = 8;

  // The first three are for one thread, the engine's.
  void StartWorker();
  // Stops the worker and waits for it, as AwaitEnd does. Every transfer and the opening are cancelled, but a system may
  // not let an opening go: such a worker is given up. It keeps the device alive until it ends, and no longer reaches
  // the engine or the callbacks.
  void KillWorker();
  bool HasFinished() const { return !worker_ || finished_; }
  void RequestStop();
  // The worker reads nothing until the engine has reported the connection, so that listeners miss no data.
  void AllowReading() { may_read_.Set(); }

  UnitId Unit() const { return setup_.unit; }
  const TKYRGPS_PARAMS& Params() const { return setup_.params; }
  bool IsOpen() const { return is_open_; }
  uint32_t ErrorFlags() const { return error_flags_; }
  // Why the device could not be opened.
  platform::Status OpenStatus() const { return open_status_; }

  virtual void ExecuteCommand(int32_t code, const std::string& parameter);
  // Empty for a packet that is not logged.
  virtual std::string CopyPacketForLog(const Packet& packet) const = 0;
  // For the packet thread alone.
  virtual void ParsePacket(const Packet& packet) = 0;
  // Unless `as_it_is`, the device frames the data first.
  virtual bool SendToDevice(std::string_view data, bool as_it_is) = 0;

 protected:
  explicit Tkyrgps_device_base(DeviceSetup setup) : setup_(std::move(setup)) {}

  void BeforeDestruction() noexcept override;

  // The worker's steps, in this order. ReadDeviceData is repeated until it returns true.
  virtual std::string PrepareDevicePath() = 0;
  virtual bool InitializeOpenedDevice() = 0;
  virtual bool SendStartupCommands() = 0;
  virtual bool ReadDeviceData() = 0;

  // Repeats `read` until it returns true, or the worker has to end; returns whether it was the first.
  bool RunReadLoop(const std::function<bool()>& read);
  // Returns false, at once, when the worker is told to stop.
  bool Pause(uint32_t milliseconds) { return !stop_.WaitFor(milliseconds); }
  bool MustEnd() const { return stop_requested_ || error_flags_ != 0; }
  platform::Event& StopEvent() { return stop_; }
  // Does nothing once a stop is asked, since cancelled transfers fail.
  void Fail(uint32_t flag);

  const std::string& Source() const { return setup_.source; }
  // For PrepareDevicePath, to spare the opening. A replay has no port.
  void MarkOpen(std::unique_ptr<platform::DevicePort> port);
  // Null while the device is closed.
  std::shared_ptr<platform::DevicePort> Port() const;
  bool WriteToPort(std::string_view bytes) const;

  void Enqueue(std::string bytes, std::unique_ptr<TKYRGPS_REPLAY_RECORD> replay = nullptr) const;
  // A change of letter case alone is no change.
  void SetUnitInfo(unit_info::Index index, const std::string& text);
  // Handlers that pass records on to the callbacks of the parameters.
  NmeaHandlers RecordDispatch() const;
  void DispatchGarminPacket(std::string_view bytes);

  std::atomic<bool> clock_requested_{false};

 private:
  void RunWorker();
  // Runs `call` unless the worker has been given up; what it reaches may be gone then.
  template <class Call>
  void ToOwner(const Call& call) const {
    WriteLock lock(owner_lock_);
    if (!abandoned_) call();
  }
  template <class Record>
  std::function<void(Record&)> ForOwner(const RecordCallback<Record>& callback) const;
  bool Connect();
  bool Open(const std::string& path);
  void CloseDevice();

  const DeviceSetup setup_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();  // Of the next two.
  std::shared_ptr<platform::DevicePort> port_;
  TKYRGPS_UNIT_INFO info_;
  std::atomic<platform::Status> open_status_;
  std::atomic<uint32_t> error_flags_{0};
  std::atomic<bool> is_open_{false};
  std::atomic<bool> stop_requested_{false};
  std::atomic<bool> finished_{false};
  platform::Event stop_;
  platform::Event may_read_;
  platform::OpenCancellation opening_;
  const Ref<IReadWriteSync> owner_lock_ = MakeSyncCS();  // Of the next.
  bool abandoned_ = false;
  std::optional<LateThread> worker_;
};

}  // namespace zav
