#include "plugin/view_plugin.h"

#include <cmath>

#include "platform/win32/wide.h"
#include "plugin/drawing/blit.h"
#include "plugin/drawing/draw_tiles.h"
#include "plugin/shift/map_params.h"
#include "plugin/shift/shift_window.h"
#include "plugin/state/global_state.h"
#include "plugin/state/map_icons_list.h"
#include "plugin/state/shared_state.h"

namespace zav {
namespace {

struct SwitchTexts {
  std::string name;
  std::string icon;
};

// For the options and the zooms.
SwitchTexts TextsOf(int32_t index) {
  constexpr const char* kOptions[kFirstZoomSwitch][2] = {
      {"Write to GME log", "W"}, {"Move underlaying image", "Mi"}, {"Shift window", "Sh"}, {"Reset unshifted", "R"}};
  if (index < kFirstZoomSwitch) return {kOptions[index][0], kOptions[index][1]};
  return {std::to_string(ZoomOfSwitch(index)), std::to_string(ZoomOfSwitch(index))};
}

template <class T>
HRESULT Answer(T* out, std::type_identity_t<T> value) {
  if (!out) return E_FAIL;
  *out = value;
  return S_OK;
}

}  // namespace

// The editor can be re-entered from a call to it or from a message box, and may then call Done or release the object.
// So a method holds on to both the object and the state.
template <class Body>
HRESULT Tkyr_zav_sat::Method(Body&& body) {
  return CatchAll(E_FAIL, [&] {
    const ComPtr<IViewPlugin> self(this);
    const std::shared_ptr<TGlobalState> state = state_;
    return body();
  });
}

Tkyr_zav_sat::Tkyr_zav_sat() : last_draw_(std::make_unique<RepaintMemo>()) {}

// The window's callbacks would hand this dying object to the editor.
Tkyr_zav_sat::~Tkyr_zav_sat() {
  const StandardFloatingPoint floating_point;
  if (saver_) saver_->plugin = {};
  host_.Detach();
  CloseShiftForm();
  FreeGlobalState();
}

HRESULT Tkyr_zav_sat::GetPluginInfo(int32_t* value) { return Answer(value, 2); }

HRESULT Tkyr_zav_sat::GetPluginOption(int32_t* value) { return Answer(value, -1); }

HRESULT Tkyr_zav_sat::GetPluginFlag(WordBool* value) { return Answer(value, kWordTrue); }

HRESULT Tkyr_zav_sat::GetEventValue(int32_t, int32_t, int32_t* value) {
  Answer(value, 0);
  return S_OK;
}

HRESULT Tkyr_zav_sat::GetSwitchCount(int32_t* count) {
  return Method([&] {
    EnsureGlobalState();
    return Answer(count, SwitchCount());
  });
}

HRESULT Tkyr_zav_sat::GetSwitchName(int32_t index, BSTR* name) {
  if (FAILED(Answer(name, nullptr)) || index < 0) return E_FAIL;
  return Method([&] {
    std::string text = index < kFirstMapSwitch ? TextsOf(index).name : "ZAV_to_GME: GetSwitchName error";
    if (const TMapType* map = FindMap(index)) {
      const int language = state_->GetConfig().LanguageManager->GetCurrentLanguageIndex();
      text = map->GetZmp()->GetGUI()->GetName()->GetString(language);
    }
    *name = SysAllocString(platform::ToWide(text).c_str());
    return *name ? S_OK : E_FAIL;
  });
}

HRESULT Tkyr_zav_sat::DrawSwitchIcon(int32_t index, int32_t width, int32_t height, HDC dc) {
  return Method([&] {
    if (index >= 0 && index < kFirstMapSwitch) {
      const std::string text = TextsOf(index).icon;
      TextOutA(dc, 0, 0, text.data(), static_cast<int>(text.size()));
      return S_OK;
    }
    const TMapType* map = FindMap(index);
    if (!map) return E_FAIL;
    Blit(dc, {0, 0, width, height}, *map->GetZmp()->GetGUI()->GetSmallIcon());
    return S_OK;
  });
}

HRESULT Tkyr_zav_sat::Init(IApplication* application, IViewPluginHost* host, HWND window, WordBool* value) {
  if (FAILED(Answer(value, kWordTrue))) return E_FAIL;
  return Method([&] {
    host_.Attach(application, host, window);
    EnsureGlobalState();
    SyncOptionSwitches();
    if (host_.Host()) SyncZoomSwitches();
    if (host_.Host() && state_) SyncMapSwitches();
    CloseShiftForm();
    return state_ ? S_OK : E_FAIL;
  });
}

HRESULT Tkyr_zav_sat::Done() {
  return Method([&] {
    FreeGlobalState();
    CloseShiftForm();
    host_.Detach();
    return S_OK;
  });
}

HRESULT Tkyr_zav_sat::OnSwitchChanged(int32_t index, WordBool state) {
  if (index < 0) return E_FAIL;
  if (host_.IsSettingSwitch()) return S_OK;
  return Method([&] {
    const bool on = state != kWordFalse;
    if (index >= kFirstMapSwitch) return OnMapSwitch(index, on) ? S_OK : E_FAIL;
    index >= kFirstZoomSwitch ? OnZoomSwitch(index, on) : OnOptionSwitch(index, on);
    return S_OK;
  });
}

HRESULT Tkyr_zav_sat::Draw(HDC dc, int32_t, int32_t, double lat1, double lon1, double lat2, double lon2) {
  return Method([&] {
    const TMapType* map = ShownMap();
    if (!map || !map->GetIsBitmapTiles() || !host_.Host()) return E_FAIL;
    DrawTiles({.dc = dc,
               .view = {lon1, lat1, lon2, lat2},
               .host = host_.Host(),
               .map = *map,
               .zoom = TileZoom(),
               .shift = saver_ ? saver_->GetEffectiveShift() : std::nullopt,
               .last_tile_rect = last_tile_rect_,
               .memo = *last_draw_});
    return S_OK;
  });
}

HRESULT Tkyr_zav_sat::OnMouseDown(int32_t x, int32_t y, WordBool* handled) {
  if (!handled) return E_FAIL;
  return Method([&] {
    if (!options_[kMoveSwitch]) return S_OK;
    drag_start_ = host_.ScreenToLonLat({x, y});
    if (host_.Host()) *handled = kWordTrue;
    return S_OK;
  });
}

HRESULT Tkyr_zav_sat::OnMouseUp(int32_t x, int32_t y, int32_t) {
  return Method([&] {
    const std::optional<TDoublePoint> start = std::exchange(drag_start_, std::nullopt);
    if (start && options_[kMoveSwitch]) AddDragShift(*start, {x, y});
    return S_OK;
  });
}

void Tkyr_zav_sat::EnsureGlobalState() {
  if (state_) return;
  ClearMapSelection();
  state_ = AcquireGlobalState();
  if (state_) map_icons_ = BuildMapIcons(*state_->GetMainMapsList().GetFullMapsSet());
}

void Tkyr_zav_sat::FreeGlobalState() {
  ClearMapSelection();
  map_icons_ = nullptr;
  state_ = nullptr;
}

int32_t Tkyr_zav_sat::SwitchCount() const {
  return kFirstMapSwitch + (state_ ? state_->GetMainMapsList().GetMapsSet()->GetCount() : 0);
}

const TMapType* Tkyr_zav_sat::FindMap(int32_t switch_index) const {
  if (switch_index < kFirstMapSwitch || switch_index >= SwitchCount()) return nullptr;
  const IMapTypeSet& maps = *state_->GetMainMapsList().GetMapsSet();
  return maps.GetMapTypeByGUID(maps.GetIterator().begin()[switch_index - kFirstMapSwitch]).get();
}

void Tkyr_zav_sat::SyncOptionSwitches() {
  for (int32_t index = 0; index < kFirstZoomSwitch; ++index) options_[index] = host_.IsSwitchOn(index);
}

void Tkyr_zav_sat::SyncZoomSwitches() {
  if (const std::optional<int32_t> index = KeepFirstSwitchOn(kFirstZoomSwitch, kFirstMapSwitch)) {
    zoom_ = ZoomOfSwitch(*index);
  } else {
    host_.SetSwitch(SwitchOfZoom(zoom_), true);
  }
}

void Tkyr_zav_sat::SyncMapSwitches() {
  if (const std::optional<int32_t> index = KeepFirstSwitchOn(kFirstMapSwitch, SwitchCount())) {
    selection_ = {*index, FindMap(*index), true};
  } else {
    ClearMapSelection();
  }
  RedrawAndRefreshForm();
}

// Makes a radio group of the switches.
std::optional<int32_t> Tkyr_zav_sat::KeepFirstSwitchOn(int32_t first, int32_t end) {
  std::optional<int32_t> found;
  for (int32_t index = first; index < end; ++index) {
    if (found) {
      host_.SetSwitch(index, false);
    } else if (host_.IsSwitchOn(index)) {
      found = index;
    }
  }
  return found;
}

// The shift window's switch toggles and the reset switch resets, whatever `state` is.
void Tkyr_zav_sat::OnOptionSwitch(int32_t index, bool state) {
  options_[index] = state;
  if (index == kShiftWindowSwitch) {
    if (shift_form_ || !IgnoreErrors([this] { ShowShiftForm(); })) CloseShiftForm();
  } else if (index == kResetSwitch) {
    EnsureSaver().ResetCurrent(/*notify_shift_changed=*/true, /*notify_redraw=*/false);
    host_.Redraw();
    host_.SetSwitch(kResetSwitch, false);
  }
}

void Tkyr_zav_sat::OnZoomSwitch(int32_t index, bool state) {
  if (state) host_.SetSwitch(SwitchOfZoom(zoom_), false);
  zoom_ = state ? ZoomOfSwitch(index) : kLowestZoom;
  if (!state) host_.SetSwitch(SwitchOfZoom(zoom_), true);
  host_.Redraw();
}

// Returns false when the switch stands for no map.
bool Tkyr_zav_sat::OnMapSwitch(int32_t index, bool state) {
  if (selection_.map && index != selection_.switch_index) {
    host_.SetSwitch(selection_.switch_index, false);
    selection_ = {};
    RedrawAndRefreshForm();
  }
  const TMapType* map = FindMap(index);
  if (map) {
    selection_ = {index, map, state};
  } else {
    ClearMapSelection();
    host_.DisableSwitch(index);
  }
  RedrawAndRefreshForm();
  return map != nullptr;
}

void Tkyr_zav_sat::ClearMapSelection() {
  selection_ = {};
  last_tile_rect_ = {};
  last_draw_->Clear();
}

void Tkyr_zav_sat::RedrawAndRefreshForm() {
  host_.Redraw();
  if (saver_) saver_->window.refresh();
}

void Tkyr_zav_sat::AddDragShift(TDoublePoint start, TPoint end) {
  const std::optional<TDoublePoint> end_lon_lat = host_.ScreenToLonLat(end);
  if (!end_lon_lat || !selection_.map) return;
  const ICoordConverter& converter = *selection_.map->GetGeoConvert();
  const auto to_metres = [&](TDoublePoint lon_lat) {
    converter.CheckLonLatPos(lon_lat);
    return converter.LonLat2Metr(lon_lat);
  };
  const TDoublePoint from = to_metres(start);
  const TDoublePoint to = to_metres(*end_lon_lat);
  const TDoublePoint delta{to.X - from.X, to.Y - from.Y};
  if (!std::isfinite(delta.X) || !std::isfinite(delta.Y)) return;  // A pole has no metres.
  EnsureSaver().SetCurrentKind(ShiftKind::kSimple);
  saver_->AddShiftDelta({delta, /*with_lat_cos=*/false}, /*enable=*/true);
}

Tkyr_zav_to_gme_saver& Tkyr_zav_sat::EnsureSaver() {
  if (saver_) return *saver_;
  saver_ = MakeRef<Tkyr_zav_to_gme_saver>();
  saver_->plugin = {
      .redraw = [this] { host_.Redraw(); },
      .window_closed = [this] { ShiftFormClosed(); },
      .map_cache_name = [this] { return ShownMap() ? CacheNameOf(*ShownMap()) : std::nullopt; },
      .get_map_param =
          [this](MapParam param) {
            return ShownMap() ? ReadMapParam(*ShownMap(), param, last_tile_rect_, TileZoom()) : std::nullopt;
          },
      .set_map_param = [this](
                           MapParam param,
                           const std::string& text) { return ShownMap() && WriteMapParam(*ShownMap(), param, text); },
  };
  return *saver_;
}

void Tkyr_zav_sat::ShowShiftForm() {
  const Ref<Tkyr_zav_to_gme_shift_frm> form = MakeRef<Tkyr_zav_to_gme_shift_frm>(&EnsureSaver());
  shift_form_ = form;
  form->Open(host_.Window());
  if (host_.ReadSwitch(kShiftWindowSwitch) == false) host_.SetSwitch(kShiftWindowSwitch, true);
}

void Tkyr_zav_sat::CloseShiftForm() {
  const Ref<Tkyr_zav_to_gme_shift_frm> form = shift_form_;
  ShiftFormClosed();
  if (form) form->Close();
}

void Tkyr_zav_sat::ShiftFormClosed() {
  shift_form_ = nullptr;
  if (host_.IsSwitchOn(kShiftWindowSwitch)) host_.SetSwitch(kShiftWindowSwitch, false);
}

}  // namespace zav
