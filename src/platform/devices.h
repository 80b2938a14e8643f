// Serial ports and USB devices, and the one thing that a receiver may do to the machine: set its clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace zav::platform {

struct SerialSetup {
  std::string definition;        // As for the MODE command, "baud=4800 parity=N data=8 stop=1"; may be empty.
  uint32_t baud_rate = 0;        // 0 keeps the speed.
  uint32_t read_timeout_ms = 0;  // How long a read waits for its first byte.
};

// An open device, closed on destruction. Safe from any thread; a write never waits behind a read.
class DevicePort {
 public:
  virtual ~DevicePort() = default;

  virtual bool SetUpSerial(const SerialSetup& setup) = 0;
  // Both return the number of bytes received, or nothing on failure. A serial time-out gives 0 bytes.
  virtual std::optional<size_t> Read(std::span<uint8_t> buffer) = 0;
  virtual std::optional<size_t> Control(uint32_t code, std::span<uint8_t> answer) = 0;
  virtual bool Write(ByteSpan bytes) = 0;
  // Makes the transfers that are waiting, and all later ones, fail at once.
  virtual void Cancel() = 0;
};

// Lets one thread make another give up opening a device. Safe from any thread; once cancelled, it stays so.
class OpenCancellation {
 public:
  void Cancel() {
    cancelled_ = true;
    const std::lock_guard lock(mutex_);
    if (abort_) abort_();
  }
  bool IsCancelled() const { return cancelled_; }

  // For a DeviceSystem: while one lives, Cancel runs `abort`, which ends the opening that is under way. It runs at once
  // when the cancellation came first, and it must not wait for the opening thread.
  class [[nodiscard]] Watch {
   public:
    Watch(OpenCancellation& cancellation, std::function<void()> abort) : cancellation_(cancellation) {
      cancellation_.SetAbort(std::move(abort));
    }
    ~Watch() { cancellation_.SetAbort(nullptr); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    OpenCancellation& cancellation_;
  };

 private:
  void SetAbort(std::function<void()> abort) {
    const std::lock_guard lock(mutex_);
    abort_ = std::move(abort);
    if (abort_ && cancelled_) abort_();
  }

  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;  // Of the next.
  std::function<void()> abort_;
};

struct SerialPortEntry {
  std::string driver;  // "\Device\Serial0"
  std::string name;    // "COM1"
};

// Safe from any thread. The native build lists no devices, takes COM<n> for /dev/ttyS<n-1> and leaves the clock alone.
class DeviceSystem {
 public:
  static DeviceSystem& System();
  virtual ~DeviceSystem() = default;

  // Opens for exclusive use. Returns null and sets `status` on failure. A Bluetooth port may take seconds.
  virtual std::unique_ptr<DevicePort> Open(const std::string& path, Status& status) = 0;
  // The same, but `cancellation` makes it fail, also while it is waiting for the device. A system that cannot break off
  // an opening refuses only one that was cancelled before it began.
  virtual std::unique_ptr<DevicePort> OpenCancellable(const std::string& path, Status& status,
                                                      OpenCancellation& cancellation) {
    if (!cancellation.IsCancelled()) return Open(path, status);
    status = {Status::Kind::kOther, 0};
    return nullptr;
  }
  virtual std::vector<SerialPortEntry> ListSerialPorts() = 0;
  // The path of the first present device of an interface class, given in registry form; empty when there is none.
  virtual std::string FindDevice(const std::string& interface_class) = 0;
  virtual void SetSystemClock(TDateTime utc) = 0;
};

inline DeviceSystem& Devices() { return Replaceable<DeviceSystem>::Current(); }

}  // namespace zav::platform
