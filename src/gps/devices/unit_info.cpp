/*
 * Builds a unit's one-line caption: the file's name for a replay, else the port, the first known
 * model or version, and the datum.
 */
#include "gps/devices/unit_info.h"

#include <initializer_list>

#include "core/io/path.h"

namespace zav {

std::string GetDeviceCaption(const TKYRGPS_UNIT_INFO& info) {
  using enum unit_info::Index;
  if (!info[kSourceFile].empty()) return "FILE: " + ExtractFileName(info[kSourceFile]);

  const auto first_of = [&](std::initializer_list<unit_info::Index> indexes) {
    for (const unit_info::Index index : indexes) {
      if (!info[index].empty()) return info[index];
    }
    return std::string();
  };
  // The prefix still counts here: "\\.\COM12" has 9 characters and is kept, while a path of 17 or
  // more becomes "USB".
  std::string caption = info[kDevicePath].size() > 16 ? "USB" : info[kDevicePath];
  if (caption.starts_with(kDevicePrefix)) caption.erase(0, kDevicePrefix.size());
  if (!caption.empty()) caption += ": ";
  caption += first_of({kModelFull, kModelSimple, kChipsetVersion, kFirmwareVersion, kSoftwareVersion});
  const std::string datum = first_of({kDatumName, kDatumIndex});
  return datum.empty() ? caption : caption + "; Datum:" + datum;
}

}  // namespace zav
