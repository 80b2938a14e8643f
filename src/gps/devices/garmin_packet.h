// Packets of the Garmin USB protocol: a 12-byte header, then data. Numbers are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace zav {

// The D800 record: position, velocity and time.
struct GarminPosition {
  float alt;  // Metres above the ellipsoid.
  float epe;  // Estimated errors: of the position, horizontal, vertical.
  float eph;
  float epv;
  uint16_t fix;  // 0 unusable, 1 invalid, 2 and 3 dimensions, 4 and 5 the same with differential corrections.
  double tow;    // Seconds since the week began.
  double lat;    // Radians.
  double lon;
  float east;  // Metres a second.
  float north;
  float up;
  float msl_hght;  // Of the ellipsoid above mean sea level.
  int16_t leap_scnds;
  uint32_t wn_days;  // From 31 December 1989 to the beginning of the week.
};

TDateTime GarminTimeToValue(const GarminPosition& position);

struct GarminSatellite {
  // Bits of `status`.
  static constexpr uint8_t kHasEphemeris = 1;
  static constexpr uint8_t kDifferential = 2;
  static constexpr uint8_t kUsed = 4;

  uint8_t id;
  int16_t snr;  // Negative without a signal.
  uint8_t elevation;
  uint16_t azimuth;
  uint8_t status;
};

using GarminSatellites = std::array<GarminSatellite, 12>;

struct TKYRGPS_GARMIN_PACKET {
  static constexpr size_t kHeaderSize = 12;
  static constexpr uint8_t kUsbLayer = 0;
  static constexpr uint8_t kApplicationLayer = 20;

  uint8_t type = 0;
  uint16_t id = 0;
  std::string_view data;

  // Gives nothing when the bytes end before the data that the header announces. The result points into `bytes`.
  static std::optional<TKYRGPS_GARMIN_PACKET> Parse(std::string_view bytes);
  std::string Bytes() const;

  bool Is(uint8_t layer, uint16_t packet_id) const { return type == layer && id == packet_id; }
  // Nothing for another kind of packet, or one too short for its record.
  std::optional<GarminPosition> AsPosition() const;
  std::optional<GarminSatellites> AsSatellites() const;

  // Cuts a number off the front of `bytes`, which must hold it.
  template <class Number>
  static Number Take(std::string_view& bytes) {
    Number number;
    std::memcpy(&number, bytes.data(), sizeof number);
    bytes.remove_prefix(sizeof number);
    return number;
  }
};

// A packet as a line of a ".garmin" log, and back. A line that is not whole hexadecimal pairs gives nothing.
std::string GarminLogLine(std::string_view bytes);
std::optional<std::string> ParseGarminLogLine(std::string_view line);

}  // namespace zav
