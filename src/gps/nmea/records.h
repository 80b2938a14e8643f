// The records that NMEA sentences are parsed into. A float that was empty or unreadable holds kNoDataSingle, a byte
// or a PRN 255, a 16-bit integer -1 and a character 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"
#include "xml/gps_records.h"

namespace zav {

struct TKYRGPS_NMEA_COORD {
  static constexpr uint8_t kBad = 255;

  uint8_t degrees = kBad;
  double minutes = 0;
  char hemisphere = 0;
};

struct TKYRGPS_NMEA_TIME {
  static constexpr uint16_t kBad = 0xFFFF;

  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint16_t milliseconds = kBad;
};

struct TKYRGPS_NMEA_DATE {
  uint8_t day = 0;  // 0 when the field was bad.
  uint8_t month = 0;
  int16_t year = 0;  // Two digits.
};

// These give nothing for a bad field, and for a date or a time that does not exist.
std::optional<double> NmeaCoordToDegrees(const TKYRGPS_NMEA_COORD& coordinate);
std::optional<TDateTime> NmeaDateToValue(const TKYRGPS_NMEA_DATE& date);
std::optional<TDateTime> NmeaTimeToValue(const TKYRGPS_NMEA_TIME& time);

// The year with these last digits among the hundred that begin 50 years ago.
int WidenTwoDigitYear(int year);

struct NmeaTalker {
  std::array<char, 2> id{};

  std::string_view Text() const { return {id.data(), id[0] ? id.size() : 0}; }
};

struct TKYRGPS_NMEA_RMC {
  NmeaTalker talker;
  TKYRGPS_NMEA_TIME time;
  char status;
  TKYRGPS_NMEA_COORD latitude;
  TKYRGPS_NMEA_COORD longitude;
  float speed_knots;
  float course;
  TKYRGPS_NMEA_DATE date;
  float variation;
  char variation_direction;
  char mode;
};

struct TKYRGPS_NMEA_GGA {
  NmeaTalker talker;
  TKYRGPS_NMEA_TIME time;
  TKYRGPS_NMEA_COORD latitude;
  TKYRGPS_NMEA_COORD longitude;
  uint8_t quality;
  uint8_t satellites_used;
  float hdop;
  float altitude;
  char altitude_unit;
  float geoid_separation;
  char separation_unit;
  float differential_age;
  int16_t differential_station;
};

struct TKYRGPS_NMEA_GLL {
  NmeaTalker talker;
  TKYRGPS_NMEA_COORD latitude;
  TKYRGPS_NMEA_COORD longitude;
  TKYRGPS_NMEA_TIME time;
  char status;
  char mode;
};

struct TKYRGPS_NMEA_GSA {
  NmeaTalker talker;
  NmeaTalker effective_talker;  // The system that a sentence of talker "GN" is about; empty when that is not known.
  char selection_mode;
  uint8_t fix_type;
  FixBlock satellites;
  float pdop;
  float hdop;
  float vdop;
};

struct TKYRGPS_NMEA_GSV_SAT {
  NmeaTalker talker;
  uint8_t total_messages;
  uint8_t message_number;
  uint8_t satellites_in_view;
  uint8_t index;  // Counts through the messages of one cycle.
  uint16_t prn;
  int16_t elevation;
  int16_t azimuth;
  int16_t snr;
};

// The parser only ever sets the flags; whoever takes a value clears its flag.
struct TKYRGPS_ECHO_SOUNDER {
  bool depth_changed = false;
  bool temperature_changed = false;
  float depth = kNoDataSingle;
  float temperature = kNoDataSingle;
};

}  // namespace zav
