// The shift in force, the named shifts of each map in the user's registry, and the link between the plug-in object
// and the shift window, which know each other only through it. For the host's thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "core/ref.h"
#include "plugin/shift/shift_text.h"

namespace zav {

enum class ShiftKind : uint8_t { kNone, kSimple };

enum class MapParam : uint8_t { kNameInCache, kVersion, kAvailableVersions };

class Tkyr_zav_to_gme_saver final : public IInterface {
 public:
  // Each side hooks its own callbacks, and assigns `{}` before it goes. Those about the map answer nothing, or
  // false, while no map is shown.
  struct PluginHooks {
    std::function<void()> redraw = [] {};
    std::function<void()> window_closed = [] {};
    std::function<std::optional<std::string>()> map_cache_name = [] { return std::nullopt; };
    std::function<std::optional<std::string>(MapParam)> get_map_param = [](MapParam) { return std::nullopt; };
    // Returns whether the value changed.
    std::function<bool(MapParam, const std::string&)> set_map_param = [](MapParam, const std::string&) {
      return false;
    };
  } plugin;

  struct WindowHooks {
    std::function<void()> shift_changed = [] {};
    std::function<void()> refresh = [] {};
  } window;

  ShiftKind GetCurrentKind() const { return kind_; }
  void SetCurrentKind(ShiftKind kind) { kind_ = kind; }
  const Shift& GetShift() const { return shift_; }
  bool IsEnabled() const { return enabled_; }
  // Nothing when the imagery stays where it is.
  std::optional<Shift> GetEffectiveShift() const;

  void ApplySimpleShift(const Shift& shift, bool enabled);
  // Does nothing while the kind is kNone. Asks for no redraw.
  void AddShiftDelta(const Shift& delta, bool enable);
  void ResetCurrent(bool notify_shift_changed, bool notify_redraw);

  // Both drop what the callback raises.
  void NotifyShiftChanged() const;
  void NotifyRedraw() const;

  const std::optional<TRect>& GetFormBounds() const { return form_bounds_; }
  void SaveFormBounds(TRect bounds) { form_bounds_ = bounds; }

  // The named shifts of the map that is shown. A failure of the registry changes nothing and is not reported.
  std::vector<std::string> GetSavedShiftNames() const;
  bool LoadSavedShift(const std::string& name);
  void SaveShift(const Shift& shift, const std::string& name) const;
  bool DeleteSavedShift(const std::string& name) const;

 private:
  void Store(ShiftKind kind, const Shift& shift, bool enabled);

  ShiftKind kind_ = ShiftKind::kNone;
  Shift shift_;
  bool enabled_ = false;
  std::optional<TRect> form_bounds_;
};

}  // namespace zav
