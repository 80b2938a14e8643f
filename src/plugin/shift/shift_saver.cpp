/*
 * Keeps the current shift as a kind, a value and a switch, which Store sets together, and tells
 * the plug-in and the window of changes through their hooks. Storing comes before notifying, so a
 * callback that reads the shift sees the new one. Named shifts are text values in a registry key
 * for each cache name.
 */
#include "plugin/shift/shift_saver.h"

#include "core/exception.h"
#include "plugin/registry_key.h"

namespace zav {
namespace {

// KEY_SET_VALUE covers deleting a value too.
constexpr REGSAM kReadWrite = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

RegistryKey OpenShiftsKey(const std::optional<std::string>& cache_name, REGSAM access) {
  // An empty name would address the parent of all the maps' keys. The default key returned instead
  // makes the operation on it fail.
  if (!cache_name || cache_name->empty()) return {};
  // Create also serves reading, so listing the shifts of a new map makes its key.
  return RegistryKey::Create(HKEY_CURRENT_USER, kUserKey + ("\\shifts\\" + *cache_name), access);
}

}  // namespace

std::optional<Shift> Tkyr_zav_to_gme_saver::GetEffectiveShift() const {
  if (kind_ != ShiftKind::kSimple || !enabled_ || shift_.metres == TDoublePoint{}) return std::nullopt;
  return shift_;
}

// The window is not told, since the values come from its own fields.
void Tkyr_zav_to_gme_saver::ApplySimpleShift(const Shift& shift, bool enabled) {
  Store(ShiftKind::kSimple, shift, enabled);
  NotifyRedraw();
}

void Tkyr_zav_to_gme_saver::AddShiftDelta(const Shift& delta, bool enable) {
  if (kind_ != ShiftKind::kSimple) return;
  const TDoublePoint sum{shift_.metres.X + delta.metres.X, shift_.metres.Y + delta.metres.Y};
  // Metres add up, 12 and -2 to 10, but the delta's cosine flag replaces the old one without
  // conversion. `enable` can switch the shift on, not off.
  Store(kind_, {sum, delta.with_lat_cos}, enabled_ || enable);
  NotifyShiftChanged();
}

void Tkyr_zav_to_gme_saver::ResetCurrent(bool notify_shift_changed, bool notify_redraw) {
  Store(kind_, {}, false);
  if (notify_shift_changed) NotifyShiftChanged();
  if (notify_redraw) NotifyRedraw();
}

void Tkyr_zav_to_gme_saver::NotifyShiftChanged() const { IgnoreErrors(window.shift_changed); }

void Tkyr_zav_to_gme_saver::NotifyRedraw() const { IgnoreErrors(plugin.redraw); }

std::vector<std::string> Tkyr_zav_to_gme_saver::GetSavedShiftNames() const {
  return OpenShiftsKey(plugin.map_cache_name(), KEY_READ).TextValueNames();
}

bool Tkyr_zav_to_gme_saver::LoadSavedShift(const std::string& name) {
  if (name.empty()) return false;
  // A key that did not open, a missing value and an unreadable text all end here as a failed
  // parse, with the current shift untouched.
  const std::optional<Shift> shift =
      ParseShift(OpenShiftsKey(plugin.map_cache_name(), KEY_READ).ReadText(name).value_or(""));
  if (!shift) return false;
  Store(ShiftKind::kSimple, *shift, true);
  NotifyShiftChanged();
  NotifyRedraw();
  return true;
}

void Tkyr_zav_to_gme_saver::SaveShift(const Shift& shift, const std::string& name) const {
  if (!name.empty()) OpenShiftsKey(plugin.map_cache_name(), kReadWrite).WriteText(name, FormatShift(shift));
}

bool Tkyr_zav_to_gme_saver::DeleteSavedShift(const std::string& name) const {
  return !name.empty() && OpenShiftsKey(plugin.map_cache_name(), kReadWrite).DeleteValue(name) == ERROR_SUCCESS;
}

void Tkyr_zav_to_gme_saver::Store(ShiftKind kind, const Shift& shift, bool enabled) {
  kind_ = kind;
  shift_ = shift;
  enabled_ = enabled;
}

}  // namespace zav
