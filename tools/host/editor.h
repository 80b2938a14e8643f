// The editor's side of the contract: a view, a row of switches, and one plug-in object.
#pragma once

#include <map>
#include <set>
#include <string>

#include "host/view.h"
#include "plugin/com/host_interfaces.h"
// After windows.h.
#include <wrl/client.h>

namespace zav::host {

using Microsoft::WRL::ComPtr;

// Lives on the stack. Its destructor releases the plug-in, without calling Done.
class Editor : public IViewPluginHost {
 public:
  explicit Editor(ComPtr<IViewPlugin> plugin) : plugin_(std::move(plugin)) {}
  virtual ~Editor() { ReleasePlugin(); }

  IViewPlugin* operator->() const { return plugin_.Get(); }
  void ReleasePlugin() { plugin_.Reset(); }

  HRESULT Init(HWND window = nullptr);
  int SwitchCount() const;
  std::string SwitchName(int index) const;
  // As when the user presses or releases the switch.
  HRESULT Toggle(int index, bool state);
  // Has the plug-in draw `view`. While it does, LatLonToScreen answers in the logical units of `dc`.
  HRESULT Draw(HDC dc) const;

  View view;
  std::map<int, bool> switches;
  std::set<int> disabled_switches;
  // Whether a state that the plug-in sets is reported back to it. Editors may do either.
  bool echo = false;
  int redraws = 0;
  int references = 0;

  HRESULT __stdcall QueryInterface(REFIID id, void** object) override;
  ULONG __stdcall AddRef() override { return ++references; }
  ULONG __stdcall Release() override { return --references; }
  HRESULT __stdcall LatLonToScreen(double lat, double lon, int32_t* x, int32_t* y) override;
  HRESULT __stdcall ScreenToLatLon(int32_t x, int32_t y, double* lat, double* lon) override;
  HRESULT __stdcall UnusedSlot5() override { return E_NOTIMPL; }
  HRESULT __stdcall Redraw() override;
  HRESULT __stdcall UnusedSlot7() override { return E_NOTIMPL; }
  HRESULT __stdcall GetSwitchState(IViewPlugin* plugin, int32_t index, WordBool* state) override;
  HRESULT __stdcall SetSwitchState(IViewPlugin* plugin, int32_t index, WordBool state) override;
  HRESULT __stdcall SetSwitchEnabled(IViewPlugin* plugin, int32_t index, WordBool enabled) override;

 private:
  ComPtr<IViewPlugin> plugin_;
  mutable HDC drawing_on_ = nullptr;
};

}  // namespace zav::host
