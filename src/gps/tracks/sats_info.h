// The "sats_info" text of a GPX log: for each talker its id and its satellites, then the navigation mode, separated by
// commas, as in "GP,1100002A0200002D010E,41". A satellite is, in hexadecimal, the low and the high byte of its PRN, its
// SNR, status, flags, elevation and azimuth.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "gps/devices/params.h"
#include "gps/position.h"

namespace zav {

// One for each of kTalkers.
using SatelliteLists = std::array<Ref<IGPSSatelliteInfoList>, kTalkers.size()>;

std::string FormatSatsInfo(const SatelliteLists& lists, char nav_mode);
// Sets the record's satellites and navigation mode. A satellite that does not read is left out.
void ReadSatsInfo(std::string_view text, TKYRGPS_REPLAY_RECORD& record);

}  // namespace zav
