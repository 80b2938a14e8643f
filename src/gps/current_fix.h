// What is known of a receiver's position and satellites, gathered from its records as they come. Has no lock.
#pragma once

#include "gps/devices/params.h"
#include "gps/position.h"
#include "gps/tracks/gpx_text.h"
#include "gps/tracks/sats_info.h"

namespace zav {

class CurrentFix {
 public:
  explicit CurrentFix(Ref<IGPSPositionFactory> factory) : factory_(std::move(factory)) {}

  void SetLive(bool live) { record_.AllowCalcStats = live; }
  void Apply(const TKYRGPS_NMEA_RMC& rmc);
  void Apply(const TKYRGPS_NMEA_GGA& gga);
  void Apply(const TKYRGPS_NMEA_GLL& gll);
  void Apply(const TKYRGPS_NMEA_GSA& gsa);
  void Apply(const TKYRGPS_NMEA_GSV_SAT& gsv);
  void Apply(const GarminPosition& pvt);
  void Apply(const GarminSatellites& satellites);
  void Apply(const TKYRGPS_REPLAY_RECORD& replay);
  // Forgets the position when the receiver has gone.
  void Clear();

  // Since the last Publish.
  bool PositionChanged() const { return position_changed_; }
  bool SatellitesChanged() const { return satellites_changed_; }
  // The same object until something changes; nil until something has come.
  Ref<IGPSPosition> Publish();
  TKYRGPS_TRACK_SAVER_POINT AsLogPoint(uint8_t unit) const;

 private:
  template <class Field>
  void Set(Field& field, std::type_identity_t<Field> value);
  void SetPlaceAndTime(const TKYRGPS_NMEA_COORD& latitude, const TKYRGPS_NMEA_COORD& longitude,
                       const TKYRGPS_NMEA_TIME& time);
  void SetFixBlock(size_t talker, const FixBlock& block);
  void SetSatelliteCount(size_t talker, int count);
  void SetSatellite(size_t talker, int index, TGPSSatelliteBaseParams base, TGPSSatelliteSkyParams sky);

  const Ref<IGPSPositionFactory> factory_;
  TGPSPositionRecord record_;
  TGPSFixSatellites fix_;
  const SatelliteLists lists_{MakeRef<TGPSSatelliteInfoList>(32), MakeRef<TGPSSatelliteInfoList>(24)};
  bool position_changed_ = false;
  bool satellites_changed_ = false;
  Ref<IGPSPosition> published_;
};

}  // namespace zav
