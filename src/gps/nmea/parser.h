// Turns NMEA 0183 sentences into records and hands them to handlers. Bad sentences are dropped silently.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string_view>

#include "gps/nmea/fields.h"
#include "gps/nmea/records.h"

namespace zav {

// The makers of proprietary sentences. Index 0 stands for all others.
inline constexpr std::array<std::string_view, 30> kManufacturers{
    "",    "SRF", "GRM", "MGN", "EMT", "MTK", "SLI", "ASH", "NCT", "TNL", "LWR", "FST", "UBX", "CSI", "RWI",
    "NMR", "FUG", "STI", "DME", "LRD", "PRK", "SNY", "MOT", "MVX", "RAY", "LEI", "GLO", "XEM", "TSI", "UNV"};

size_t FindManufacturer(std::string_view id);

// A sentence is parsed only when its handler is set. What the five standard handlers raise is dropped.
struct NmeaHandlers {
  std::function<void(const TKYRGPS_NMEA_RMC&)> rmc;
  std::function<void(const TKYRGPS_NMEA_GGA&)> gga;
  std::function<void(const TKYRGPS_NMEA_GLL&)> gll;
  std::function<void(const TKYRGPS_NMEA_GSA&)> gsa;
  std::function<void(const TKYRGPS_NMEA_GSV_SAT&)> gsv;
  std::function<void(TKYRGPS_ECHO_SOUNDER&)> echo_sounder;
  // Runs before the handler of an RMC, a GGA or a valid GLL. Only an RMC has a date.
  std::function<void(const TKYRGPS_NMEA_DATE* date, const TKYRGPS_NMEA_TIME& time)> time;
  // For known makers only. `sub_id` is the rest of the address.
  std::function<void(std::string_view maker, std::string_view sub_id, const NmeaFields& fields)> proprietary;
};

// Serves one thread at a time, but what it has learned of the receiver's maker may be read from any.
class Tkyrgps_parser_nmea {
 public:
  explicit Tkyrgps_parser_nmea(NmeaHandlers handlers) : handlers_(std::move(handlers)) {}

  // `sentence` comes without its "$".
  void ParseSentence(std::string_view sentence);
  // Forgets where the receiver is in its cycles of GSV and GSA sentences.
  void Reset();

  void SetModelFlags(size_t manufacturer, uint16_t bits) { makers_.at(manufacturer).model_flags |= bits; }
  uint16_t ModelFlags(size_t manufacturer) const { return makers_.at(manufacturer).model_flags; }
  bool ManufacturerSeen(size_t manufacturer) const { return makers_.at(manufacturer).seen; }
  bool ProprietarySeen() const;

 private:
  struct GsvCycle {
    uint8_t next_index = 0;
    uint8_t last_message = 0;
    uint8_t last_total = 0;
  };

  struct Maker {
    std::atomic<bool> seen{false};
    std::atomic<uint16_t> model_flags{0};
  };

  void ParseProprietary(std::string_view address);
  void ParseEchoSounder(int field, float& value, bool& changed);
  void ParseRmc(NmeaTalker talker);
  void ParseGga(NmeaTalker talker);
  void ParseGll(NmeaTalker talker);
  void ParseGsa(NmeaTalker talker);
  void ParseGsv(NmeaTalker talker);
  NmeaTalker EffectiveTalker(NmeaTalker talker, int first_prn);

  const NmeaHandlers handlers_;
  NmeaFields fields_;
  std::array<GsvCycle, kTalkers.size()> gsv_cycles_;
  int gn_count_ = 0;  // Consecutive GSA sentences of talker "GN".
  TKYRGPS_ECHO_SOUNDER echo_sounder_;
  std::array<Maker, kManufacturers.size()> makers_;
};

}  // namespace zav
