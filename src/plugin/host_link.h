// The plug-in's calls to the editor. While no editor is attached they do nothing, and every switch counts as off.
#pragma once

#include <optional>

#include "core/point.h"
#include "plugin/com/com_object.h"
#include "plugin/com/host_interfaces.h"

namespace zav {

class HostLink {
 public:
  explicit HostLink(IViewPlugin& plugin) : plugin_(plugin) {}

  void Attach(IApplication* application, IViewPluginHost* host, HWND window);
  void Detach() { Attach(nullptr, nullptr, nullptr); }
  // A reference of the caller's own, since the editor may call Done from inside a call.
  ComPtr<IViewPluginHost> Host() const { return host_; }
  HWND Window() const { return window_; }

  // Nothing when the editor does not say.
  std::optional<bool> ReadSwitch(int32_t index) const;
  bool IsSwitchOn(int32_t index) const { return ReadSwitch(index).value_or(false); }
  void SetSwitch(int32_t index, bool state);
  // True during SetSwitch, when an editor may report the change back.
  bool IsSettingSwitch() const { return setting_switch_; }
  void DisableSwitch(int32_t index) const;

  void Redraw() const;
  // Nothing when the editor fails or answers with something that is no number.
  std::optional<TDoublePoint> ScreenToLonLat(TPoint point) const;

 private:
  IViewPlugin& plugin_;
  ComPtr<IApplication> application_;
  ComPtr<IViewPluginHost> host_;
  HWND window_ = nullptr;
  bool setting_switch_ = false;
};

}  // namespace zav
