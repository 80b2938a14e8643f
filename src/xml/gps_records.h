// The plain records of a GPS fix and its satellites. They live here because GPX documents fill them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace zav {

// What a number holds when nothing is known: about 1e25. Test with IsNoDataDouble, which also takes NaN.
inline constexpr float kNoDataSingle = std::bit_cast<float>(0x69045951);
inline constexpr double kNoDataDouble = 1e25;

struct TGPSPositionRecord {
  double PositionLon = 0;
  double PositionLat = 0;
  double Altitude = 0;     // Metres above mean sea level.
  double GeoidHeight = 0;  // Metres above the WGS 84 ellipsoid.
  double Speed_KMH = 0;
  double VSpeed_MS = 0;  // Up is positive.
  double Heading = 0;
  double UTCDate = 0;  // Whole days; the time of the fix is UTCDate + UTCTime.
  double UTCTime = 0;
  double HDOP = 0;
  double VDOP = 0;
  double PDOP = 0;
  char NavMode = 0;          // 'A' autonomous, 'D' differential, 'E' estimated, 'N' not valid, 'P' precise; 0 unknown.
  uint8_t FixDimension = 0;  // 1 no fix, 2 or 3 dimensions; 0 unknown.
  int16_t DGPS_Station_ID = 0;
  float DGPS_Age_Second = 0;
  float MagVar = 0;         // Degrees, without a sign.
  char MagVarDir = 0;       // 0 when no variation is known.
  uint8_t FixStatus = 0;    // 0 no fix, 1 invalid, 2 valid.
  char NMEAStatus = 0;      // 'A' valid, 'V' void.
  bool PositionOK = false;  // Coordinates came; it says nothing of their quality.
  bool UTCDateOK = false;
  bool UTCTimeOK = false;
  bool VSpeedOK = false;
  bool AllowCalcStats = false;  // From a live receiver, not from a replayed file.

  // Splits a date-time value into UTCDate and UTCTime, and marks both as valid.
  void SetDateTime(double value);
  bool operator==(const TGPSPositionRecord&) const = default;
};

inline void ClearGPSPositionRecord(TGPSPositionRecord& record) { record = {}; }
inline bool GPSPositionRecordIsSet(const TGPSPositionRecord& record) { return record != TGPSPositionRecord{}; }

// Satellite systems go by their NMEA talker id. "GL", in any case, is GLONASS, and every other text is GPS.
inline constexpr std::array<std::string_view, 2> kTalkers{"GP", "GL"};
// The place of the talker's system in kTalkers.
size_t TalkerIndex(std::string_view talker);

inline constexpr int kMaxSatellites = 32;  // Of one system.

// A PRN counts by its low byte read as signed, so 0 and 128 to 255 name no satellite.
constexpr bool IsSatellitePRN(int prn) { return static_cast<int8_t>(prn) > 0; }

// The satellites of one system that the fix uses.
struct FixBlock {
  uint8_t FixCount = 0;     // Slots in use, empty ones included.
  uint8_t FixCountRaw = 0;  // The same as received.
  std::array<uint16_t, kMaxSatellites> FixPRN{};

  // Both pass over empty slots.
  int CountSatellites() const;
  bool Contains(int prn) const;
  bool operator==(const FixBlock&) const = default;
};

struct TGPSFixSatellites {
  std::array<FixBlock, 2> blocks;  // In the order of kTalkers.

  FixBlock& Of(std::string_view talker) { return blocks[TalkerIndex(talker)]; }
  const FixBlock& Of(std::string_view talker) const { return blocks[TalkerIndex(talker)]; }
  int CountSatellites() const { return blocks[0].CountSatellites() + blocks[1].CountSatellites(); }
  bool operator==(const TGPSFixSatellites&) const = default;
};

struct TGPSSatelliteBaseParams {
  static constexpr uint8_t kTracked = 1;
  static constexpr uint8_t kInFix = 2;

  uint16_t PRN = 0;
  int16_t SNR = 0;     // dB-Hz; not positive without a signal.
  uint8_t Status = 0;  // 0, kTracked or kInFix.
  uint8_t Flags = 0;   // A Garmin receiver's own status bits.

  bool IsPresent() const { return IsSatellitePRN(PRN) || SNR > 0 || Status != 0; }
  bool operator==(const TGPSSatelliteBaseParams&) const = default;
};

// Degrees.
struct TGPSSatelliteSkyParams {
  int16_t Elevation = 0;
  int16_t Azimuth = 0;

  bool operator==(const TGPSSatelliteSkyParams&) const = default;
};

struct TGPSEchoSounderData {
  float Depth = kNoDataSingle;             // Metres.
  float WaterTemperature = kNoDataSingle;  // Degrees Celsius.

  bool operator==(const TGPSEchoSounderData&) const = default;
};

}  // namespace zav
