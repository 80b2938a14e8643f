/*
 * Merges receiver messages and replayed log records into one current state, and publishes that
 * state as position objects. Setters compare before they store and raise one of two flags, for the
 * position or for the satellites. Publish builds new objects only for what the flags report and
 * then lowers them, so several messages can be applied between two publications. Fix blocks and
 * satellite lists are kept per talker and outlast the message that filled them.
 */
#include "gps/current_fix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/text/text.h"

namespace zav {
namespace {

// Garmin data, and a replay record without satellite tables, go into this slot.
constexpr size_t kGps = 0;  // In kTalkers.

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

uint8_t SatelliteStatus(bool tracked, bool in_fix) {
  // Tracking comes first: an untracked satellite gets 0 even if a fix block names it.
  if (!tracked) return 0;
  return in_fix ? TGPSSatelliteBaseParams::kInFix : TGPSSatelliteBaseParams::kTracked;
}

}  // namespace

// The field alone decides the type, so a plain 0 can be passed for a double. The flag is only
// raised here, never lowered, so an equal value cannot hide an earlier change.
template <class Field>
void CurrentFix::Set(Field& field, std::type_identity_t<Field> value) {
  position_changed_ |= field != value;
  field = value;
}

void CurrentFix::SetPlaceAndTime(const TKYRGPS_NMEA_COORD& latitude, const TKYRGPS_NMEA_COORD& longitude,
                                 const TKYRGPS_NMEA_TIME& time) {
  const std::optional<double> lat = NmeaCoordToDegrees(latitude);
  const std::optional<double> lon = NmeaCoordToDegrees(longitude);
  const std::optional<TDateTime> time_of_day = NmeaTimeToValue(time);
  // A missing coordinate is stored as 0, which is also a real place, so PositionOK must be read
  // with it. One missing half makes the pair invalid.
  Set(record_.PositionLat, lat.value_or(0));
  Set(record_.PositionLon, lon.value_or(0));
  Set(record_.PositionOK, lat && lon);
  Set(record_.UTCTime, time_of_day.value_or(0));
  Set(record_.UTCTimeOK, time_of_day.has_value());
}

void CurrentFix::Apply(const TKYRGPS_NMEA_RMC& rmc) {
  const std::optional<TDateTime> date = NmeaDateToValue(rmc.date);
  SetPlaceAndTime(rmc.latitude, rmc.longitude, rmc.time);
  Set(record_.UTCDate, date.value_or(0));
  Set(record_.UTCDateOK, date.has_value());
  // Ten knots are 18.52 km/h.
  Set(record_.Speed_KMH, rmc.speed_knots * 1.852);
  Set(record_.Heading, rmc.course);
  // A vertical speed left by an earlier Garmin record would no longer belong to this position.
  if (record_.VSpeedOK) Set(record_.VSpeed_MS, 0);
  Set(record_.VSpeedOK, false);
  Set(record_.MagVar, rmc.variation);
  Set(record_.MagVarDir, rmc.variation_direction);
  Set(record_.NMEAStatus, rmc.status);
  // A mode of 0 leaves the one already known.
  if (rmc.mode != 0) Set(record_.NavMode, rmc.mode);
}

void CurrentFix::Apply(const TKYRGPS_NMEA_GGA& gga) {
  SetPlaceAndTime(gga.latitude, gga.longitude, gga.time);
  // Read as a signed byte, so a quality of 255 counts as -1 and means no fix.
  Set(record_.FixStatus, static_cast<int8_t>(gga.quality) > 0 ? 2 : 0);
  // These modes come only from an RMC or a GLL, which know better.
  if (record_.NavMode != 'A' && record_.NavMode != 'N' && record_.NavMode != 'R') {
    Set(record_.NavMode, gga.quality == 2 ? 'D' : gga.quality == 6 ? 'E' : '\0');
  }
  Set(record_.HDOP, gga.hdop);
  Set(record_.Altitude, gga.altitude);
  Set(record_.GeoidHeight, gga.geoid_separation);
  Set(record_.DGPS_Station_ID, gga.differential_station);
  Set(record_.DGPS_Age_Second, gga.differential_age);
}

void CurrentFix::Apply(const TKYRGPS_NMEA_GLL& gll) {
  SetPlaceAndTime(gll.latitude, gll.longitude, gll.time);
  Set(record_.NMEAStatus, gll.status);
  if (gll.mode != 0) Set(record_.NavMode, gll.mode);
}

void CurrentFix::Apply(const TKYRGPS_NMEA_GSA& gsa) {
  const std::string_view talker = gsa.effective_talker.Text();
  // Such a message is dropped whole, so it changes neither the dilution values nor a fix block.
  if (talker.empty() || SameText(talker, "QZ")) return;
  Set(record_.HDOP, gsa.hdop);
  Set(record_.VDOP, gsa.vdop);
  Set(record_.PDOP, gsa.pdop);
  Set(record_.FixDimension, gsa.fix_type);
  // In a GSA sentence 1 means no fix, 2 a flat one and 3 one with height, so a status of 2 starts
  // at type 2.
  Set(record_.FixStatus, gsa.fix_type > 1 ? 2 : 0);
  SetFixBlock(TalkerIndex(talker), gsa.satellites);
}

void CurrentFix::Apply(const TKYRGPS_NMEA_GSV_SAT& gsv) {
  const size_t talker = TalkerIndex(gsv.talker.Text());
  SetSatelliteCount(talker, gsv.satellites_in_view);
  // With none in view, only the count is updated.
  if (static_cast<int8_t>(gsv.satellites_in_view) <= 0) return;
  // Membership of the fix comes from the block already stored for this talker, so a GSA affects
  // the satellites of the GSV messages applied after it, not the items already in the list.
  const uint8_t status = SatelliteStatus(IsSatellitePRN(gsv.prn) && gsv.snr > 0, fix_.blocks[talker].Contains(gsv.prn));
  SetSatellite(talker, gsv.index, {gsv.prn, gsv.snr, status, 0}, {gsv.elevation, gsv.azimuth});
}

void CurrentFix::Apply(const GarminPosition& pvt) {
  // Works on a copy, so fields that the packet does not fill keep their values and the whole
  // record is compared once.
  TGPSPositionRecord next = record_;
  // Garmin gives the height above the ellipsoid, and the ellipsoid's height above sea level. With
  // 150 and -20 the altitude is 130 and the geoid lies 20 above the ellipsoid.
  next.Altitude = double{pvt.alt} + pvt.msl_hght;
  next.GeoidHeight = -pvt.msl_hght;
  next.HDOP = pvt.eph / 2;
  next.VDOP = pvt.epv / 2;
  next.PDOP = pvt.epe / 2;
  // Garmin's 4 and 5 are the differential kinds of 2 and 3: a fix of 5 gives dimension 3, status 2
  // and mode D.
  next.FixDimension = static_cast<uint8_t>(pvt.fix < 4 ? pvt.fix : pvt.fix - 2);
  next.FixStatus = static_cast<uint8_t>(std::min<int>(pvt.fix, 2));
  next.NavMode = pvt.fix >= 4 ? 'D' : pvt.fix >= 2 ? 'A' : '\0';
  next.PositionLon = Degrees(pvt.lon);
  next.PositionLat = Degrees(pvt.lat);
  next.PositionOK = true;
  next.SetDateTime(GarminTimeToValue(pvt));
  // The climb counts as well. Velocities of 3 east, 4 north and 0 up make 5 m/s, or 18 km/h.
  next.Speed_KMH = std::hypot(double{pvt.east}, pvt.north, pvt.up) * 3.6;
  // East comes before north, so the angle runs clockwise from north: due east is 90.
  next.Heading = Degrees(std::atan2(double{pvt.east}, pvt.north));
  next.VSpeed_MS = pvt.up;
  next.VSpeedOK = true;
  Set(record_, next);
}

void CurrentFix::Apply(const GarminSatellites& satellites) {
  constexpr int kSolving = GarminSatellite::kHasEphemeris | GarminSatellite::kUsed;
  FixBlock block;
  // 255 remains in the slot of a satellite that is listed but takes no part in the solution.
  std::fill_n(block.FixPRN.begin(), satellites.size(), 255);
  for (const GarminSatellite& satellite : satellites) {
    const int bits = satellite.status & kSolving;
    // Either bit makes the satellite tracked; it takes both to put it in the fix.
    const uint8_t status = SatelliteStatus(IsSatellitePRN(satellite.id) && bits != 0, bits == kSolving);
    const TGPSSatelliteBaseParams base{satellite.id, static_cast<int16_t>(satellite.snr / 64), status,
                                       satellite.status};
    // An absent satellite uses up no slot, so the entries stay without gaps.
    if (!base.IsPresent()) continue;
    if (status == TGPSSatelliteBaseParams::kInFix) block.FixPRN[block.FixCount] = satellite.id;
    // The block and the list share the index, so slot i of one describes item i of the other. The
    // count therefore includes satellites that are only tracked.
    SetSatellite(kGps, block.FixCount++, base, {satellite.elevation, static_cast<int16_t>(satellite.azimuth)});
  }
  block.FixCountRaw = block.FixCount;
  // The number kept is known only after the loop.
  SetSatelliteCount(kGps, block.FixCount);
  SetFixBlock(kGps, block);
}

void CurrentFix::Apply(const TKYRGPS_REPLAY_RECORD& replay) {
  // Replaces the record without comparing, so each replayed record leads to a new position at the
  // next Publish, even when nothing differs.
  record_ = replay.position;
  position_changed_ = true;
  if (!replay.satellites) {
    // Only the number of satellites in use is available here. It serves as both counts, while the
    // block keeps the PRNs it had.
    return SetFixBlock(kGps, {replay.satellites_used, replay.satellites_used, fix_.blocks[kGps].FixPRN});
  }
  for (size_t talker = 0; talker < kTalkers.size(); ++talker) {
    const FixBlock& block = replay.satellites->fix.blocks[talker];
    const auto& table = replay.satellites->tables[talker];
    SetFixBlock(talker, block);
    SetSatelliteCount(talker, block.FixCount);
    for (int i = 0; i < block.FixCount; ++i) SetSatellite(talker, i, table.at(i).base, table.at(i).sky);
  }
}

void CurrentFix::SetFixBlock(size_t talker, const FixBlock& block) {
  satellites_changed_ |= fix_.blocks[talker] != block;
  fix_.blocks[talker] = block;
}

void CurrentFix::SetSatelliteCount(size_t talker, int count) {
  satellites_changed_ |= lists_[talker]->GetCount() != count;
  lists_[talker]->SetCount(count);
}

void CurrentFix::SetSatellite(size_t talker, int index, TGPSSatelliteBaseParams base, TGPSSatelliteSkyParams sky) {
  IGPSSatelliteInfoList& list = *lists_[talker];
  // An absent satellite may overwrite an item within the count, but is not stored beyond it.
  if (index >= list.GetCount() && !base.IsPresent()) return;
  const Ref<IGPSSatelliteInfo> current = list.GetItem(index);
  // An unchanged satellite keeps its object and does not cause a new satellite view to be built.
  if (current && current->GetBaseParams() == base && current->GetSkyParams() == sky) return;
  list.SetItem(index, IGPSPositionFactory::BuildSatelliteInfo(base, sky));
  satellites_changed_ = true;
}

void CurrentFix::Clear() {
  // Must be asked before the record is cleared. The flag then makes the next Publish report the
  // cleared record, but only if there was something to clear.
  position_changed_ = GPSPositionRecordIsSet(record_);
  satellites_changed_ = false;
  ClearGPSPositionRecord(record_);
  published_ = factory_->GetPositionEmpty();
}

Ref<IGPSPosition> CurrentFix::Publish() {
  // While nothing changes, callers get the same object again.
  if (!position_changed_ && !satellites_changed_) return published_;
  // If only the position changed, the new object takes over the satellite view of the last one.
  Ref<IGPSSatellitesInView> satellites = published_ ? published_->GetSatellites() : nullptr;
  if (satellites_changed_) {
    satellites = IGPSPositionFactory::BuildSatellitesInView(lists_[0], lists_[1]);
    satellites->SetFixSatellites(fix_);
  } else if (satellites == factory_->GetSatellitesInViewEmpty()) {
    // The empty view is shared through the factory, so the fix is written into a fresh one
    // instead.
    satellites = IGPSPositionFactory::BuildSatellitesInView(nullptr, nullptr);
    satellites->SetFixSatellites(fix_);
  }
  published_ = IGPSPositionFactory::BuildPosition(record_, std::move(satellites));
  // Lowered only after the new position is built, since both flags describe the difference from
  // published_.
  position_changed_ = satellites_changed_ = false;
  return published_;
}

TKYRGPS_TRACK_SAVER_POINT CurrentFix::AsLogPoint(uint8_t unit) const {
  // Reads the current state, not the published object, so it includes messages applied since the
  // last Publish.
  return {record_, fix_, FormatSatsInfo(lists_, record_.NavMode), unit};
}

}  // namespace zav
