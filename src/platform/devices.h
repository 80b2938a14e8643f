// Serial ports and USB devices, and the one thing that a receiver may do to the machine: set its clock.
#pragma once

#include <cstdint>
#include <memory>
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
  virtual std::vector<SerialPortEntry> ListSerialPorts() = 0;
  // The path of the first present device of an interface class, given in registry form; empty when there is none.
  virtual std::string FindDevice(const std::string& interface_class) = 0;
  virtual void SetSystemClock(TDateTime utc) = 0;
};

inline DeviceSystem& Devices() { return Replaceable<DeviceSystem>::Current(); }

}  // namespace zav::platform
