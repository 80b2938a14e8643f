// The kinds of track log and their files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/gps_config.h"
#include "xml/tag_table.h"

namespace zav {

inline constexpr GpsLogKind kTrackKinds[] = {GpsLogKind::kPlt, GpsLogKind::kGpx, GpsLogKind::kNmea,
                                             GpsLogKind::kGarmin};
inline constexpr std::string_view kTrackExtensions[] = {".plt", ".gpx", ".nmea", ".garmin"};

// The logs that hold what the receiver sent, not points.
inline constexpr uint32_t kRawTrackKinds = LogKindBit(GpsLogKind::kNmea) | LogKindBit(GpsLogKind::kGarmin);

inline std::optional<GpsLogKind> TrackFileKindByExt(std::string_view extension) {
  return FindTag<GpsLogKind>(kTrackExtensions, extension);
}

}  // namespace zav
