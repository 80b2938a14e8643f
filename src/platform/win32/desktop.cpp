#include "platform/desktop.h"

#include <windows.h>

#include "platform/status.h"
#include "platform/win32/floating_point.h"
#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

// A timer on a hidden window of a system class, so that no class of ours has to be registered. Its ID is its address.
class WindowsTimer final : public WindowTimer {
 public:
  WindowsTimer(uint32_t interval_ms, std::function<void()> tick)
      : tick_(std::move(tick)),
        window_(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
    if (!window_) throw SystemError(Status::Last(), "Timer");
    SetTimer(window_, reinterpret_cast<UINT_PTR>(this), interval_ms, OnTimer);
  }

  ~WindowsTimer() override {
    KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
    DestroyWindow(window_);
  }

 private:
  // The host's message loop calls this, in the host's floating-point mode.
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const StandardFloatingPoint floating_point;
    try {
      reinterpret_cast<WindowsTimer*>(id)->tick_();
    } catch (...) {
    }
  }

  const std::function<void()> tick_;
  HWND window_;
};

class WindowsDesktop final : public Desktop {
 public:
  void ShowMessage(const std::string& text, const std::string& caption) override {
    MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK | MB_TASKMODAL);
  }

  PowerStatus QueryPower() override {
    SYSTEM_POWER_STATUS status;
    if (!GetSystemPowerStatus(&status)) return {};
    return {status.ACLineStatus, status.BatteryFlag, status.BatteryLifePercent,
            static_cast<int32_t>(status.BatteryFullLifeTime)};
  }

  std::unique_ptr<WindowTimer> StartTimer(uint32_t interval_ms, std::function<void()> tick) override {
    return std::make_unique<WindowsTimer>(interval_ms, std::move(tick));
  }
};

}  // namespace

Desktop& Desktop::System() {
  static WindowsDesktop desktop;
  return desktop;
}

}  // namespace zav::platform
