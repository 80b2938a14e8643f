/*
 * Plays the host that a view plug-in talks to. Calls go both ways: Init, Toggle and Draw drive the
 * plug-in, which calls back through the COM methods to convert coordinates, ask for a redraw, and
 * read or set switches. Both sides share the view and the switch map, so the view has to be set
 * before drawing.
 */
#include "host/editor.h"

#include <cmath>

#include "platform/win32/wide.h"

namespace zav::host {

HRESULT Editor::Init(HWND window) {
  WordBool value = kWordFalse;
  return plugin_->Init(nullptr, this, window, &value);
}

int Editor::SwitchCount() const {
  int32_t count = 0;
  plugin_->GetSwitchCount(&count);
  return count;
}

std::string Editor::SwitchName(int index) const {
  BSTR name = nullptr;
  plugin_->GetSwitchName(index, &name);
  // A BSTR carries its length, and a null one has length 0. The caller owns it, hence the free
  // after the copy.
  std::string text = platform::FromWide({name, SysStringLen(name)});
  SysFreeString(name);
  return text;
}

HRESULT Editor::Toggle(int index, bool state) {
  // Stored before the call, so that a plug-in asking for the state meanwhile gets the new one.
  switches[index] = state;
  return plugin_->OnSwitchChanged(index, ToWordBool(state));
}

HRESULT Editor::Draw(HDC dc) const {
  // Pixel rows grow downwards, so the south-west corner is at x 0 and y equal to the height.
  const TDoublePoint south_west = view.ToLonLat({0, static_cast<double>(view.size.Y)});
  const TDoublePoint north_east = view.ToLonLat({static_cast<double>(view.size.X), 0});
  drawing_on_ = dc;
  const HRESULT result =
      plugin_->Draw(dc, view.size.X, view.size.Y, south_west.Y, south_west.X, north_east.Y, north_east.X);
  drawing_on_ = nullptr;
  return result;
}

HRESULT Editor::QueryInterface(REFIID id, void** object) {
  *object = id == kId || id == IID_IUnknown ? this : nullptr;
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT Editor::LatLonToScreen(double lat, double lon, int32_t* x, int32_t* y) {
  const TDoublePoint point = view.ToScreen({lon, lat});
  // Written as a negation so that NaN, which fails both comparisons, is refused along with values
  // too large for an int32_t.
  if (!(std::abs(point.X) < INT32_MAX && std::abs(point.Y) < INT32_MAX)) return E_FAIL;
  POINT logical{std::lround(point.X), std::lround(point.Y)};
  // During Draw the context may have its own mapping, so pixels are turned into its logical units.
  if (drawing_on_) DPtoLP(drawing_on_, &logical, 1);
  *x = logical.x;
  *y = logical.y;
  return S_OK;
}

HRESULT Editor::ScreenToLatLon(int32_t x, int32_t y, double* lat, double* lon) {
  const TDoublePoint lon_lat = view.ToLonLat({static_cast<double>(x), static_cast<double>(y)});
  *lon = lon_lat.X;
  *lat = lon_lat.Y;
  return S_OK;
}

HRESULT Editor::Redraw() {
  ++redraws;
  return S_OK;
}

HRESULT Editor::GetSwitchState(IViewPlugin*, int32_t index, WordBool* state) {
  *state = ToWordBool(switches[index]);
  return S_OK;
}

HRESULT Editor::SetSwitchState(IViewPlugin* plugin, int32_t index, WordBool state) {
  switches[index] = state;
  return echo ? plugin->OnSwitchChanged(index, state) : S_OK;
}

HRESULT Editor::SetSwitchEnabled(IViewPlugin*, int32_t index, WordBool enabled) {
  if (enabled) {
    disabled_switches.erase(index);
  } else {
    disabled_switches.insert(index);
  }
  return S_OK;
}

}  // namespace zav::host
