// The object that the editor talks to. It holds the user's choices (map, zoom, shift) and no map data.
// Every method runs on the editor's thread, and answers E_FAIL for any failure inside it.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/ref.h"
#include "plugin/com/com_object.h"
#include "plugin/com/host_interfaces.h"
#include "plugin/host_link.h"

namespace zav {

class RepaintMemo;
class TGlobalState;
class TMapType;
class TMapTypeIconsList;
class Tkyr_zav_to_gme_saver;
class Tkyr_zav_to_gme_shift_frm;

class Tkyr_zav_sat final : public ComObject<IViewPlugin> {
 public:
  Tkyr_zav_sat();
  ~Tkyr_zav_sat() override;

  HRESULT __stdcall GetPluginInfo(int32_t* value) override;
  HRESULT __stdcall GetSwitchCount(int32_t* count) override;
  HRESULT __stdcall GetSwitchName(int32_t index, BSTR* name) override;
  HRESULT __stdcall DrawSwitchIcon(int32_t index, int32_t width, int32_t height, HDC dc) override;
  HRESULT __stdcall GetPluginOption(int32_t* value) override;
  HRESULT __stdcall GetPluginFlag(WordBool* value) override;
  HRESULT __stdcall Init(IApplication* application, IViewPluginHost* host, HWND window, WordBool* value) override;
  HRESULT __stdcall Done() override;
  HRESULT __stdcall OnSwitchChanged(int32_t index, WordBool state) override;
  HRESULT __stdcall Draw(HDC dc, int32_t, int32_t, double lat1, double lon1, double lat2, double lon2) override;
  HRESULT __stdcall OnMouseDown(int32_t x, int32_t y, WordBool* handled) override;
  HRESULT __stdcall OnMouseUp(int32_t x, int32_t y, int32_t) override;
  HRESULT __stdcall OnEventA(int32_t, int32_t, int32_t) override { return S_OK; }
  HRESULT __stdcall OnEventB(int32_t, int32_t, int32_t) override { return S_OK; }
  HRESULT __stdcall OnEventC(int32_t, int32_t, int32_t) override { return S_OK; }
  HRESULT __stdcall OnEventD(int32_t, int32_t) override { return S_OK; }
  HRESULT __stdcall GetEventValue(int32_t, int32_t, int32_t* value) override;

 private:
  // `map` belongs to `state_`.
  struct Selection {
    int32_t switch_index = -1;
    const TMapType* map = nullptr;
    bool visible = false;
  };

  template <class Body>
  HRESULT Method(Body&& body);

  void EnsureGlobalState();
  void FreeGlobalState();
  int32_t SwitchCount() const;
  const TMapType* FindMap(int32_t switch_index) const;
  const TMapType* ShownMap() const { return selection_.visible ? selection_.map : nullptr; }
  Zoom TileZoom() const { return static_cast<Zoom>(zoom_ - 1); }

  void SyncOptionSwitches();
  void SyncZoomSwitches();
  void SyncMapSwitches();
  std::optional<int32_t> KeepFirstSwitchOn(int32_t first, int32_t end);
  void OnOptionSwitch(int32_t index, bool state);
  void OnZoomSwitch(int32_t index, bool state);
  bool OnMapSwitch(int32_t index, bool state);
  void ClearMapSelection();
  void RedrawAndRefreshForm();
  void AddDragShift(TDoublePoint start, TPoint end);

  Tkyr_zav_to_gme_saver& EnsureSaver();
  void ShowShiftForm();
  void CloseShiftForm();
  void ShiftFormClosed();

  HostLink host_{*this};
  std::shared_ptr<TGlobalState> state_;
  Ref<TMapTypeIconsList> map_icons_;
  Selection selection_;
  int zoom_ = kLowestZoom;
  std::array<bool, kFirstZoomSwitch> options_{};
  TRect last_tile_rect_;
  const std::unique_ptr<RepaintMemo> last_draw_;  // Cleared with the selection, before the maps go.
  std::optional<TDoublePoint> drag_start_;        // Set while a drag is under way.
  Ref<Tkyr_zav_to_gme_saver> saver_;
  Ref<Tkyr_zav_to_gme_shift_frm> shift_form_;
};

}  // namespace zav
