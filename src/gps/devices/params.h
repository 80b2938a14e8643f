// What the owner of the device engine tells it, and the callbacks through which it hears from the units.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gps/devices/garmin_packet.h"
#include "gps/nmea/records.h"
#include "xml/gps_records.h"

namespace zav {

// Bits of a device kind. When several are set, replay wins, then Garmin.
inline constexpr uint32_t kGarminUsbDevice = 1;
inline constexpr uint32_t kSerialNmeaDevice = 2;
inline constexpr uint32_t kReplayDevice = 4;

// Codes of commands to a unit. Those from kFirstScriptCommand on run the script of that number.
inline constexpr int32_t kResetDgpsCommand = 1;
inline constexpr int32_t kSetClockCommand = 2;
inline constexpr int32_t kPortDefinitionCommand = 8;
inline constexpr int32_t kFirstScriptCommand = 0x10000000;

enum class TKYRGPS_UNIT_STATE : uint8_t { kEmpty, kToConnect, kConnecting, kConnected, kToDisconnect, kDisconnecting };

// The index that stands for all units together.
inline constexpr uint8_t kAllUnits = 255;

// Who a callback is about.
struct UnitId {
  uint8_t index = kAllUnits;
  uint32_t kind = 0;

  bool IsLive() const { return (kind & kReplayDevice) == 0; }
};

// One point of a replayed PLT or GPX file.
struct TKYRGPS_REPLAY_RECORD {
  struct Satellite {
    TGPSSatelliteBaseParams base;
    TGPSSatelliteSkyParams sky;
  };

  struct Satellites {
    TGPSFixSatellites fix;  // Lists every satellite, so its counts are the lengths of the tables.
    std::array<std::array<Satellite, kMaxSatellites>, kTalkers.size()> tables;
  };

  TGPSPositionRecord position;
  uint8_t satellites_used = 0;
  std::optional<Satellites> satellites;
};

// What a device read: a piece of a serial stream, one Garmin packet, or a replayed point.
struct Packet {
  UnitId unit;
  std::string bytes;
  std::unique_ptr<TKYRGPS_REPLAY_RECORD> replay;
};

template <class Record>
using RecordCallback = std::function<void(UnitId, Record&)>;

// Any callback may be empty. They run on the engine's packet thread or on a device's worker, under no lock.
struct TKYRGPS_PARAMS {
  bool autodetect_port = false;
  uint32_t autodetect_kinds = 0;           // Bits of the port kinds to search; 0 for all.
  uint8_t no_data_timeout_s = 0;           // 0 for 30.
  uint16_t connect_timeout_s = 30;         // Also the grace time of a disconnect.
  uint16_t read_interval_ms = 100;         // The pause between reads, and between cycles of the packet thread.
  uint32_t baud_rate = 0;                  // 0 keeps the port's speed.
  bool replay_while_opening = false;       // Plays the source before the unit is ready, not after.
  bool replay_without_extensions = false;  // Leaves the extensions of GPX tracks unread.

  std::function<void(UnitId)> on_ready;
  std::function<void(const Packet&)> on_raw_packet;
  RecordCallback<const TKYRGPS_REPLAY_RECORD> on_replay;
  RecordCallback<const GarminPosition> on_garmin_position;
  RecordCallback<const GarminSatellites> on_garmin_satellites;
  RecordCallback<TKYRGPS_ECHO_SOUNDER> on_echo_sounder;
  RecordCallback<const TKYRGPS_NMEA_GGA> on_gga;
  RecordCallback<const TKYRGPS_NMEA_GLL> on_gll;
  RecordCallback<const TKYRGPS_NMEA_GSA> on_gsa;
  RecordCallback<const TKYRGPS_NMEA_GSV_SAT> on_gsv;
  RecordCallback<const TKYRGPS_NMEA_RMC> on_rmc;

  uint32_t NoDataTimeoutMs() const { return (no_data_timeout_s > 0 ? no_data_timeout_s : 30) * 1000U; }
};

// Values that hold for one unit in place of those above.
struct TKYRGPS_UNIT_PARAMS {
  int32_t baud_rate = 0;  // Only when above 0.
  uint16_t read_interval_ms = 100;
  uint16_t connect_timeout_s = 30;
  uint8_t no_data_timeout_s = 0;  // Only when above 0.
};

}  // namespace zav
