#include "platform/desktop.h"

#include <cstdio>

namespace zav::platform {
namespace {

class NoDesktop final : public Desktop {
 public:
  void ShowMessage(const std::string& text, const std::string& caption) override {
    std::fputs((caption + ": " + text + "\n").c_str(), stderr);
  }
  PowerStatus QueryPower() override { return {}; }
  std::unique_ptr<WindowTimer> StartTimer(uint32_t, std::function<void()>) override {
    return std::make_unique<WindowTimer>();
  }
};

}  // namespace

Desktop& Desktop::System() {
  static NoDesktop desktop;
  return desktop;
}

}  // namespace zav::platform
