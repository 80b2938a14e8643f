// A shift of the imagery, and the text that it is saved as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/point.h"

namespace zav {

struct Shift {
  // In the map's projection; positive to the east and to the north.
  TDoublePoint metres;
  // The metres are those on the ground: drawing divides them by the cosine of the latitude.
  bool with_lat_cos = false;

  bool operator==(const Shift&) const = default;
};

// "<type>1</type><x>12.500000</x><y>-3.000000</y><withlatcos>0</withlatcos>"
std::string FormatShift(const Shift& shift);
// Nothing unless the type is 1 and both numbers are finite. A comma may stand for the decimal point.
std::optional<Shift> ParseShift(std::string_view text);

}  // namespace zav
