#include "platform/devices.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>

namespace zav::platform {
namespace {

class Terminal final : public DevicePort {
 public:
  explicit Terminal(int descriptor) : descriptor_(descriptor) {}
  ~Terminal() override {
    close(descriptor_);
    close(cancelled_);
  }

  // A definition is not understood here.
  bool SetUpSerial(const SerialSetup& setup) override {
    const std::map<uint32_t, speed_t> speeds{{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                                             {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
    termios state{};
    if (!setup.definition.empty() || tcgetattr(descriptor_, &state) != 0) return false;
    cfmakeraw(&state);
    if (setup.baud_rate > 0) {
      if (!speeds.contains(setup.baud_rate)) return false;
      cfsetspeed(&state, speeds.at(setup.baud_rate));
    }
    read_timeout_ms_ = static_cast<int>(setup.read_timeout_ms);
    return tcsetattr(descriptor_, TCSANOW, &state) == 0;
  }

  std::optional<size_t> Read(std::span<uint8_t> buffer) override {
    if (!Await(POLLIN, read_timeout_ms_)) return std::nullopt;
    const ssize_t count = read(descriptor_, buffer.data(), buffer.size());
    if (count > 0) return count;
    return count < 0 && errno == EAGAIN ? std::optional<size_t>(0) : std::nullopt;
  }

  std::optional<size_t> Control(uint32_t, std::span<uint8_t>) override { return std::nullopt; }

  bool Write(ByteSpan bytes) override {
    while (!bytes.empty() && Await(POLLOUT, -1)) {
      const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
      if (count < 0 && errno != EAGAIN) break;
      if (count > 0) bytes = bytes.subspan(count);
    }
    return bytes.empty();
  }

  void Cancel() override { eventfd_write(cancelled_, 1); }

 private:
  // Returns false once the port is cancelled.
  bool Await(int16_t event, int timeout_ms) const {
    pollfd watched[] = {{descriptor_, event, 0}, {cancelled_, POLLIN, 0}};
    poll(watched, 2, timeout_ms);
    return watched[1].revents == 0;
  }

  const int descriptor_;
  const int cancelled_ = eventfd(0, EFD_CLOEXEC);
  std::atomic<int> read_timeout_ms_{-1};
};

class PosixDevices final : public DeviceSystem {
 public:
  std::unique_ptr<DevicePort> Open(const std::string& path, Status& status) override {
    std::string name = path.substr(path.rfind('\\') + 1);
    if (name.starts_with("COM")) name = "/dev/ttyS" + std::to_string(std::strtol(name.c_str() + 3, nullptr, 10) - 1);
    const int descriptor = open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    status = descriptor < 0 ? Status::Last() : Status{};
    return descriptor < 0 ? nullptr : std::make_unique<Terminal>(descriptor);
  }

  std::vector<SerialPortEntry> ListSerialPorts() override { return {}; }
  std::string FindDevice(const std::string&) override { return {}; }
  void SetSystemClock(TDateTime) override {}
};

}  // namespace

DeviceSystem& DeviceSystem::System() {
  static PosixDevices devices;
  return devices;
}

}  // namespace zav::platform
