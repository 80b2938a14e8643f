/*
 * Forwards the plug-in's requests to the attached editor through one stored interface pointer,
 * tested before each call. Host() gives every call a reference of its own, so a Detach from inside
 * that call cannot free the editor's object too early.
 */
#include "plugin/host_link.h"

#include <cmath>
#include <utility>

#include "core/exception.h"

namespace zav {

void HostLink::Attach(IApplication* application, IViewPluginHost* host, HWND window) {
  application_ = application;
  host_ = host;
  window_ = window;
}

std::optional<bool> HostLink::ReadSwitch(int32_t index) const {
  WordBool state = kWordFalse;
  if (!host_ || Host()->GetSwitchState(&plugin_, index, &state) != S_OK) return std::nullopt;
  return state != kWordFalse;
}

void HostLink::SetSwitch(int32_t index, bool state) {
  if (!host_) return;
  // The old value comes back, not false, so that a nested SetSwitch leaves the flag true until the
  // outer one ends.
  const bool was_setting = std::exchange(setting_switch_, true);
  TryFinally([&] { Host()->SetSwitchState(&plugin_, index, ToWordBool(state)); },
             [&] { setting_switch_ = was_setting; });
}

void HostLink::DisableSwitch(int32_t index) const {
  if (host_) Host()->SetSwitchEnabled(&plugin_, index, kWordFalse);
}

void HostLink::Redraw() const {
  if (host_) Host()->Redraw();
}

std::optional<TDoublePoint> HostLink::ScreenToLonLat(TPoint point) const {
  TDoublePoint lon_lat;
  // The editor puts latitude first, hence Y before X.
  if (!host_ || FAILED(Host()->ScreenToLatLon(point.X, point.Y, &lon_lat.Y, &lon_lat.X))) return std::nullopt;
  if (!std::isfinite(lon_lat.X) || !std::isfinite(lon_lat.Y)) return std::nullopt;
  return lon_lat;
}

}  // namespace zav
