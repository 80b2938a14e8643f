// Finds receivers by listening on all serial ports at once. Any byte counts as an answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/thread.h"

namespace zav {

// Bits of a port's kind, which its driver's name tells.
inline constexpr uint32_t kOtherPort = 1;
inline constexpr uint32_t kSerialPort = 2;
inline constexpr uint32_t kBluetoothPort = 4;
inline constexpr uint32_t kVirtualPort = 8;

// The names of the system's ports of these kinds, or of all for 0.
std::vector<std::string> ListPorts(uint32_t kinds);
// 12 for "COM12"; -1 for a name without a number.
int ComPortNumber(std::string_view name);

class TCOMCheckerThread;

// Serves one thread. Destruction waits for the probes that are still opening their ports as for a worker, and then
// gives them up.
class TCOMCheckerObject {
 public:
  struct Answer {
    std::string name;
    std::unique_ptr<platform::DevicePort> port;  // Still open.
  };

  // Setting `stop` ends a search.
  explicit TCOMCheckerObject(platform::Event& stop);
  ~TCOMCheckerObject();

  // Fits a search into `seconds` when `exact`, else into half of that.
  void SetTimeouts(int seconds, bool exact);
  std::vector<Answer> Detect(uint32_t kinds, bool only_first);

 private:
  void ReleaseProbes();

  platform::Event& stop_;
  uint32_t overall_timeout_ms_ = 3000;
  uint32_t read_timeout_ms_ = 2000;
  std::vector<std::unique_ptr<TCOMCheckerThread>> probes_;
};

}  // namespace zav
