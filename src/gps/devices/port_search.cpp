#include "gps/devices/port_search.h"

#include <algorithm>
#include <atomic>

#include "core/exception.h"
#include "core/synchronizer.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "gps/devices/unit_info.h"

namespace zav {
namespace {

uint32_t PortKind(std::string_view driver) {
  const std::string name = UpperCase(driver);
  if (name.find("BTHMODEM") != std::string::npos) return kBluetoothPort;
  if (name.find("SERIAL") != std::string::npos) return kSerialPort;
  return name.find("VCOM") != std::string::npos ? kVirtualPort : kOtherPort;
}

}  // namespace

std::vector<std::string> ListPorts(uint32_t kinds) {
  std::vector<std::string> names;
  for (const platform::SerialPortEntry& entry : platform::Devices().ListSerialPorts()) {
    const bool wanted = !entry.name.empty() && (kinds == 0 || (kinds & PortKind(entry.driver)));
    const auto same = [&](const std::string& name) { return SameText(name, entry.name); };
    if (wanted && std::ranges::none_of(names, same)) names.push_back(entry.name);
  }
  return names;
}

int ComPortNumber(std::string_view name) {
  name.remove_prefix(std::min(name.find_first_of("0123456789"), name.size()));
  return static_cast<int16_t>(TryStrToInt(name.substr(0, name.find(' '))).value_or(-1));
}

// Listens on one port, and keeps it open only when something came.
class TCOMCheckerThread {
 public:
  TCOMCheckerThread(std::string name, uint32_t read_timeout_ms)
      : name_(std::move(name)), thread_([this, read_timeout_ms] { Run(read_timeout_ms); }) {}
  ~TCOMCheckerThread() { Abandon(); }

  bool IsDone() const { return done_; }

  // The port is null unless the probe is done and had an answer.
  TCOMCheckerObject::Answer TakeAnswer() {
    WriteLock lock(lock_);
    return {name_, done_ ? std::move(port_) : nullptr};
  }

  // The port is closed as soon as the thread lets go of it.
  void Abandon() {
    WriteLock lock(lock_);
    abandoned_ = true;
    if (done_) port_ = nullptr;
    if (port_) port_->Cancel();
  }

 private:
  void Run(uint32_t read_timeout_ms) {
    bool answered = false;
    IgnoreErrors([&] { answered = Open() && Listen(read_timeout_ms); });
    WriteLock lock(lock_);
    if (!answered || abandoned_) port_ = nullptr;
    done_ = true;
  }

  bool Open() {
    platform::Status status;
    auto port = platform::Devices().Open(std::string(kDevicePrefix) + name_, status);
    WriteLock lock(lock_);
    port_ = std::move(port);
    return port_ && !abandoned_;
  }

  bool Listen(uint32_t read_timeout_ms) {
    uint8_t buffer[512];
    return port_->SetUpSerial({"", 0, std::min(read_timeout_ms, 10000U)}) && port_->Read(buffer).value_or(0) > 0;
  }

  const std::string name_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::unique_ptr<platform::DevicePort> port_;  // Only the thread changes it until it is done.
  bool abandoned_ = false;
  std::atomic<bool> done_{false};
  platform::Thread thread_;
};

TCOMCheckerObject::TCOMCheckerObject(platform::Event& stop) : stop_(stop) {}
TCOMCheckerObject::~TCOMCheckerObject() = default;

void TCOMCheckerObject::SetTimeouts(int seconds, bool exact) {
  overall_timeout_ms_ = std::max(0, exact ? seconds * 1000 - 500 : seconds * 500 - 100);
  read_timeout_ms_ = overall_timeout_ms_ <= 2000 ? 1000 : overall_timeout_ms_ - 1000;
}

std::vector<TCOMCheckerObject::Answer> TCOMCheckerObject::Detect(uint32_t kinds, bool only_first) {
  probes_.clear();
  const uint32_t start = platform::TickCount();
  for (std::string& name : ListPorts(kinds)) {
    probes_.push_back(std::make_unique<TCOMCheckerThread>(std::move(name), read_timeout_ms_));
  }

  std::vector<Answer> answers;
  const auto satisfied = [&] { return only_first && !answers.empty(); };
  bool waiting = false;
  do {
    waiting = !std::ranges::all_of(probes_, &TCOMCheckerThread::IsDone);
    for (const auto& probe : probes_) {
      if (Answer answer = probe->TakeAnswer(); answer.port && !satisfied()) answers.push_back(std::move(answer));
    }
  } while (waiting && !satisfied() && platform::TickCount() - start <= overall_timeout_ms_ && !stop_.WaitFor(100));

  for (const auto& probe : probes_) probe->Abandon();
  return answers;
}

}  // namespace zav
