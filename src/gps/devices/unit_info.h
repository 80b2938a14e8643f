// The texts in which a unit describes itself, and the caption made of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zav {

namespace unit_info {

// Positions in both TKYRGPS_UNIT_INFO and kNames. A new value goes before kCount, with its name at
// the same place in kNames.
enum Index {
  // Starts at 1, because the rules for proprietary sentences use 0 for an entry without a target.
  kProductId = 1,
  kUnitNumber,
  kChipsetVersion,
  kMachineId,
  kDatabaseId,
  kFirmwareVersion,
  kFirmwareSubVersion,
  // May be a date put together from three fields, such as "2011/03/24".
  kFirmwareRelease,
  kFirmwareBuild,
  kFirmwareName,
  kSoftwareVersion,
  kSoftwareSubVersion,
  kSoftwareRelease,
  kSoftwareBuild,
  kSoftwareName,
  kHardwareVersion,
  kSbasVersion,
  // The caption's first choice, followed by kModelSimple and then the chipset, firmware and
  // software versions.
  kModelFull,
  kModelSimple,
  // Shown in the caption only while kDatumName is empty.
  kDatumIndex,
  kDatumName,
  kBatteryHours,
  // "1 Hz" or empty, when it comes from a GRM sentence.
  kPpsMode,
  kChannels,
  kBaudRate,
  // When set, the caption is made from this alone.
  kSourceFile,
  // May carry kDevicePrefix, which the caption drops.
  kDevicePath,
  // 28: the 27 values above and the unused 0.
  kCount
};

// The length is taken from the list, so a missing or extra name fails to compile. Two names in the
// wrong order do not, so compare them with the enum by hand.
inline constexpr std::array<std::string_view, kCount> kNames =
    std::to_array<std::string_view>({"",
                                     "Product_ID",
                                     "Unique_Unit_Number",
                                     "Chipset_Version",
                                     "Machine_ID",
                                     "Database_ID",
                                     "Firmware_Version",
                                     "Firmware_SubVersion",
                                     "Firmware_Release",
                                     "Firmware_Build",
                                     "Firmware_Name",
                                     "Software_Version",
                                     "Software_SubVersion",
                                     "Software_Release",
                                     "Software_Build",
                                     "Software_Name",
                                     "Hardware_Version",
                                     "SBAS_Version",
                                     "Model_Description_Full",
                                     "Model_Description_Simple",
                                     "Datum_Index",
                                     "Datum_Name",
                                     "Battery_Left_in_Hours",
                                     "PPS_Mode",
                                     "Channels",
                                     "BaudRate",
                                     "SoureFileName",
                                     "DeviceDriverName"});

}  // namespace unit_info

using TKYRGPS_UNIT_INFO = std::array<std::string, unit_info::kCount>;

// What turns the name of a port into its path.
inline constexpr std::string_view kDevicePrefix = R"(\\.\)";

// "COM3: GPS 18; Datum:WGS 84", or "FILE: a.plt" in a replay.
std::string GetDeviceCaption(const TKYRGPS_UNIT_INFO& info);

}  // namespace zav
