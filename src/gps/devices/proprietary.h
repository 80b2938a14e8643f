// What the makers' own NMEA sentences tell about a receiver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gps/devices/unit_info.h"
#include "gps/nmea/fields.h"

namespace zav {

// Model flags of receivers with a SiRF chip.
inline constexpr uint16_t kSirfUblox = 1;
inline constexpr uint16_t kSirfGlobalSat = 2;

struct ReceiverFacts {
  uint16_t model_flags = 0;
  std::vector<std::pair<unit_info::Index, std::string>> texts;  // In the receiver's own bytes.
};

ReceiverFacts ReadProprietarySentence(std::string_view maker, std::string_view sub_id, const NmeaFields& fields);

}  // namespace zav
