/*
 * Checks a sentence, splits it into fields and picks a parse method by its address, which fills a
 * record and passes it to the matching handler. The fields are views into the sentence being
 * parsed, so handlers must not keep them after they return. Between sentences the parser remembers
 * the place in each GSV cycle, the run of "GN" GSA sentences, the last echo-sounder values and the
 * makers seen. These make the result depend on the order in which sentences arrive.
 */
#include "gps/nmea/parser.h"

#include <algorithm>

#include "core/exception.h"
#include "core/text/text.h"
#include "gps/nmea/sentence.h"

namespace zav {
namespace {

template <class Record>
void Deliver(const std::function<void(const Record&)>& handler, const Record& record) {
  // An error raised for one satellite therefore does not keep ParseGsv from delivering the others
  // and storing its place in the cycle.
  IgnoreErrors([&] { handler(record); });
}

}  // namespace

// The comparison is exact, case included. An unknown id and an empty one both give 0, so callers
// can take 0 as "not a known maker".
size_t FindManufacturer(std::string_view id) {
  const auto* found = std::ranges::find(kManufacturers, id);
  return found == kManufacturers.end() ? 0 : found - kManufacturers.begin();
}

// The makers seen, their model flags and the last echo-sounder values survive a reset. A zeroed
// cycle matches no numbered message, so the next GSV sentence cannot pass for a repeat.
void Tkyrgps_parser_nmea::Reset() {
  gsv_cycles_ = {};
  gn_count_ = 0;
}

bool Tkyrgps_parser_nmea::ProprietarySeen() const {
  return std::ranges::any_of(makers_, [](const Maker& maker) { return maker.seen.load(); });
}

void Tkyrgps_parser_nmea::ParseSentence(std::string_view sentence) {
  // A rejected sentence becomes an empty body, which has no comma and so leaves by the same return
  // as a sentence without fields.
  const std::string_view body = CheckSentence(sentence).value_or("");
  const size_t comma = body.find(',');
  if (comma == std::string_view::npos) return;
  const std::string_view address = body.substr(0, comma);
  fields_.Assign(body.substr(comma + 1));

  // Proprietary addresses vary in length, so they have to be taken out before the test for five
  // characters below.
  if (address.starts_with('P')) return ParseProprietary(address);
  // DBT gives the depth in feet first and in metres as its third value field, so index 2 yields
  // the same unit as index 0 of DPT.
  if (address == "SDDBT") return ParseEchoSounder(2, echo_sounder_.depth, echo_sounder_.depth_changed);
  if (address == "SDDPT") return ParseEchoSounder(0, echo_sounder_.depth, echo_sounder_.depth_changed);
  if (address == "SDMTW") return ParseEchoSounder(0, echo_sounder_.temperature, echo_sounder_.temperature_changed);
  if (address.size() != 5) return;

  // Two characters of talker and three of sentence type: "GPRMC" splits into "GP" and "RMC".
  const NmeaTalker talker{{address[0], address[1]}};
  const std::string_view id = address.substr(2);
  if (id == "RMC" && handlers_.rmc) ParseRmc(talker);
  if (id == "GGA" && handlers_.gga) ParseGga(talker);
  if (id == "GLL" && handlers_.gll) ParseGll(talker);
  if (id == "GSA" && handlers_.gsa) ParseGsa(talker);
  if (id == "GSV" && handlers_.gsv) ParseGsv(talker);
}

void Tkyrgps_parser_nmea::ParseProprietary(std::string_view address) {
  // "PGRME" gives the maker "GRM" and the rest "E". A match proves that the address has at least
  // four characters, so substr(4) below cannot raise.
  const size_t maker = FindManufacturer(address.substr(1, 3));
  if (maker == 0) return;
  // Noted even when no handler is set, so ManufacturerSeen and ProprietarySeen work without one.
  makers_[maker].seen = true;
  if (handlers_.proprietary) handlers_.proprietary(kManufacturers[maker], address.substr(4), fields_);
}

// The value and flag are references into echo_sounder_, so the handler sees the update. It gets
// the record by reference and clears the flags there; while one stays set, each further sounder
// sentence calls it again, even with an unchanged value.
void Tkyrgps_parser_nmea::ParseEchoSounder(int field, float& value, bool& changed) {
  if (!handlers_.echo_sounder) return;
  if (const float received = fields_.Single(field); received != value) {
    value = received;
    changed = true;
  }
  if (echo_sounder_.depth_changed || echo_sounder_.temperature_changed) handlers_.echo_sounder(echo_sounder_);
}

void Tkyrgps_parser_nmea::ParseRmc(NmeaTalker talker) {
  const TKYRGPS_NMEA_RMC record{.talker = talker,
                                .time = fields_.Time(0),
                                .status = fields_.Char(1),
                                .latitude = fields_.Coordinate(2),
                                .longitude = fields_.Coordinate(4),
                                .speed_knots = fields_.Single(6),
                                .course = fields_.Single(7),
                                .date = fields_.Date(8),
                                .variation = fields_.Single(9),
                                .variation_direction = fields_.Char(10),
                                .mode = fields_.Char(11)};
  // The date pointer refers to this local record and is valid only during the call.
  if (handlers_.time) handlers_.time(&record.date, record.time);
  Deliver(handlers_.rmc, record);
}

void Tkyrgps_parser_nmea::ParseGga(NmeaTalker talker) {
  const TKYRGPS_NMEA_GGA record{.talker = talker,
                                .time = fields_.Time(0),
                                .latitude = fields_.Coordinate(1),
                                .longitude = fields_.Coordinate(3),
                                .quality = fields_.Byte(5),
                                .satellites_used = fields_.Byte(6),
                                .hdop = fields_.Single(7),
                                .altitude = fields_.Single(8),
                                .altitude_unit = fields_.Char(9),
                                .geoid_separation = fields_.Single(10),
                                .separation_unit = fields_.Char(11),
                                .differential_age = fields_.Single(12),
                                .differential_station = fields_.Integer(13)};
  if (handlers_.time) handlers_.time(nullptr, record.time);
  Deliver(handlers_.gga, record);
}

void Tkyrgps_parser_nmea::ParseGll(NmeaTalker talker) {
  const TKYRGPS_NMEA_GLL record{.talker = talker,
                                .latitude = fields_.Coordinate(0),
                                .longitude = fields_.Coordinate(2),
                                .time = fields_.Time(4),
                                .status = fields_.Char(5),
                                .mode = fields_.Char(6)};
  // Only a status of 'A' marks the fix as valid; the record itself is delivered with any status.
  if (handlers_.time && record.status == 'A') handlers_.time(nullptr, record.time);
  Deliver(handlers_.gll, record);
}

void Tkyrgps_parser_nmea::ParseGsa(NmeaTalker talker) {
  const int count = fields_.Count();
  FixBlock satellites;
  // Two fields come before the satellites and three dilution values after them, so the usual 17
  // fields leave 12 places. The dilution values are therefore found by counting back from the end.
  satellites.FixCountRaw = static_cast<uint8_t>(count - 5);
  satellites.FixCount = std::clamp<uint8_t>(satellites.FixCountRaw, 12, kMaxSatellites);
  for (int i = 0; i < satellites.FixCount; ++i) satellites.FixPRN[i] = fields_.Byte(2 + i);
  Deliver(handlers_.gsa, {.talker = talker,
                          .effective_talker = EffectiveTalker(talker, satellites.FixPRN[0]),
                          .selection_mode = fields_.Char(0),
                          .fix_type = fields_.Byte(1),
                          .satellites = satellites,
                          .pdop = fields_.Single(count - 3),
                          .hdop = fields_.Single(count - 2),
                          .vdop = fields_.Single(count - 1)});
}

// A receiver of several systems sends one "GN" sentence for each: GPS first, then GLONASS, whose PRNs start at 65.
NmeaTalker Tkyrgps_parser_nmea::EffectiveTalker(NmeaTalker talker, int first_prn) {
  constexpr NmeaTalker kGps{{'G', 'P'}};
  constexpr NmeaTalker kGlonass{{'G', 'L'}};
  // Counts 1, 2 and then stays at 3 until a GSA of another talker or Reset sets it back to 0.
  gn_count_ = SameText(talker.Text(), "GN") ? std::min(gn_count_ + 1, 3) : 0;
  if (gn_count_ == 0) return talker;
  // A usable first PRN decides by itself: 12 means GPS, 70 means GLONASS. Without one the position
  // in the run decides: first GPS, second GLONASS, and from the third on an empty talker.
  if (IsSatellitePRN(first_prn)) return first_prn <= 64 ? kGps : kGlonass;
  return std::array{kGps, kGlonass, NmeaTalker{}}[gn_count_ - 1];
}

void Tkyrgps_parser_nmea::ParseGsv(NmeaTalker talker) {
  // Each system has a cycle of its own, so GP and GL sentences may alternate without upsetting
  // each other's index.
  GsvCycle& cycle = gsv_cycles_[TalkerIndex(talker.Text())];
  const uint8_t total = fields_.Byte(0);
  const uint8_t number = fields_.Byte(1);
  // A missing number reads as 255, which is -1 as int8_t, so such a message is not tested for
  // being a repeat.
  const bool numbered = static_cast<int8_t>(total) > 0 && static_cast<int8_t>(number) > 0;
  // A message of a cycle as long as the last one, with the last one's number, was sent twice; a cycle of one message
  // has nothing to repeat, and a cycle of another length has begun.
  const bool whole_cycle = total == 1 && number == 1;
  if (numbered && !whole_cycle && number == cycle.last_message && total == cycle.last_total) return;

  // The index runs on through later messages: after four satellites in message 1, message 2 starts
  // at index 4.
  if (number == 1) cycle.next_index = 0;
  // Three leading fields, then four for each satellite: 19 fields give satellites at 3, 7, 11 and
  // 15.
  for (int field = 3; field < fields_.Count(); field += 4) {
    Deliver(handlers_.gsv, {.talker = talker,
                            .total_messages = total,
                            .message_number = number,
                            .satellites_in_view = fields_.Byte(2),
                            .index = cycle.next_index++,
                            .prn = fields_.Byte(field),
                            .elevation = fields_.Integer(field + 1),
                            .azimuth = fields_.Integer(field + 2),
                            .snr = fields_.Integer(field + 3)});
  }
  cycle.last_message = number;
  cycle.last_total = total;
}

}  // namespace zav
