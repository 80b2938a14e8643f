/*
 * Splits date-times and answers questions about the satellites of a fix.
 */
#include "xml/gps_records.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace zav {
namespace {

std::span<const uint16_t> SlotsInUse(const FixBlock& block) {
  // FixCount is a byte and may exceed the array, so 40 still gives 32 slots.
  return std::span(block.FixPRN).first(std::min<size_t>(block.FixCount, kMaxSatellites));
}

}  // namespace

void TGPSPositionRecord::SetDateTime(double value) {
  UTCDate = std::trunc(value);
  // Truncation goes towards zero, so -1.25 gives -1 and -0.25.
  UTCTime = value - UTCDate;
  UTCDateOK = UTCTimeOK = true;
}

size_t TalkerIndex(std::string_view talker) {
  return talker.size() == 2 && (talker[0] == 'G' || talker[0] == 'g') && (talker[1] == 'L' || talker[1] == 'l') ? 1 : 0;
}

int FixBlock::CountSatellites() const {
  return static_cast<int>(std::ranges::count_if(SlotsInUse(*this), IsSatellitePRN));
}

bool FixBlock::Contains(int prn) const {
  // Only low bytes count, so 261 finds slot 5.
  const auto same = [prn](uint16_t slot) { return static_cast<uint8_t>(slot) == static_cast<uint8_t>(prn); };
  return IsSatellitePRN(prn) && std::ranges::any_of(SlotsInUse(*this), same);
}

}  // namespace zav
