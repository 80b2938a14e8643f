// gps_logger COM_NUMBER [TERMINAL]
//
// Runs the GPS system for one session, logging into the folder "logs", and prints each recorded point as it comes.
// Natively there are no COM ports, so TERMINAL stands in for the port.
#include <cstdio>

#include "../gps_stack.h"

namespace zav {
namespace {

class Terminal final : public platform::DeviceSystem {
 public:
  explicit Terminal(std::string path) : path_(std::move(path)) {}

  std::unique_ptr<platform::DevicePort> Open(const std::string& path, platform::Status& status) override {
    return System().Open(path_.empty() ? path : path_, status);
  }
  std::vector<platform::SerialPortEntry> ListSerialPorts() override { return {}; }
  std::string FindDevice(const std::string&) override { return {}; }
  void SetSystemClock(TDateTime) override {}

 private:
  const std::string path_;
  platform::Replaceable<platform::DeviceSystem> in_charge_{*this};
};

void RunSession(int com) {
  test::GpsStack gps("logs");
  gps.config->ModuleConfig->COM.Set(com);
  gps.config->Enabled.Set(true);
  gps.started->ExecuteOperation();

  size_t printed = 0;
  for (bool running = true; running; platform::CurrentClock().Sleep(20)) {
    running = gps.config->Enabled.Get();  // A receiver that has gone switches it off.
    gps.timer->Notify(platform::TickCount());
    for (const auto points = test::RecordedPoints(*gps.recorder); printed < points.size(); ++printed) {
      const TGPSTrackPoint& point = points[printed];
      std::printf("%.8f %.8f %.3f\n", point.Point.Y, point.Point.X, (point.Time - kUnixEpoch) * kSecondsPerDay);
    }
    std::fflush(stdout);
  }
  gps.closing->ExecuteOperation();
}

}  // namespace
}  // namespace zav

int main(int count, char** arguments) {
  const zav::Terminal terminal(count > 2 ? arguments[2] : "");
  zav::RunSession(std::stoi(arguments[1]));
}
