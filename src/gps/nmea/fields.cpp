/*
 * Splits the text of a sentence at its commas and reads single fields as numbers, coordinates,
 * times and dates. Assign has to come first; the readers then work on views into the caller's
 * text, which must stay alive and unchanged meanwhile. A missing or malformed field raises nothing
 * and comes back as the value that marks missing data.
 */
#include "gps/nmea/fields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {
namespace {

bool AllDigits(std::string_view text) { return std::ranges::all_of(text, IsDigitChar); }

uint8_t DigitPair(std::string_view text, size_t at) {
  return static_cast<uint8_t>((text[at] - '0') * 10 + (text[at + 1] - '0'));
}

}  // namespace

void NmeaFields::Assign(std::string_view data) {
  data_ = data;
  fields_.clear();  // Keeps the memory, so that a sentence allocates nothing.
  // Empty fields keep their places: "A,,B" gives "A", "" and "B". After the last field comma is
  // npos, and npos + 1 wraps to 0, so the final remove_prefix removes nothing.
  for (size_t comma = 0; comma != std::string_view::npos; data.remove_prefix(comma + 1)) {
    comma = data.find(',');
    fields_.push_back(data.substr(0, comma));
  }
}

int16_t NmeaFields::Integer(int index) const { return static_cast<int16_t>(TryStrToInt(Text(index)).value_or(-1)); }

float NmeaFields::Single(int index) const {
  const std::optional<double> value = TryStrToDoubleDot(Text(index));
  // A double beyond the range of float has no defined conversion, so the range is checked before
  // the cast.
  return value && std::abs(*value) <= FLT_MAX ? static_cast<float>(*value) : kNoDataSingle;
}

TKYRGPS_NMEA_COORD NmeaFields::Coordinate(int index) const {
  TKYRGPS_NMEA_COORD coordinate{.hemisphere = Char(index + 1)};
  const std::string_view text = Text(index);
  // The two digits before the point belong to the minutes: "4807.038" has whole = 4 and gives 48
  // degrees and 7.038 minutes.
  const size_t whole = std::min(text.find('.'), text.size());
  if (whole < 4) return coordinate;
  const int degrees = TryStrToInt(text.substr(0, whole - 2)).value_or(-1);
  const std::optional<double> minutes = TryStrToDoubleDot(text.substr(whole - 2));
  if (degrees < 0 || degrees >= TKYRGPS_NMEA_COORD::kBad || !minutes) return coordinate;
  coordinate.degrees = static_cast<uint8_t>(degrees);
  coordinate.minutes = *minutes;
  return coordinate;
}

TKYRGPS_NMEA_TIME NmeaFields::Time(int index) const {
  const std::string_view text = Text(index);
  const size_t point = text.find('.');
  const bool has_point = point != std::string_view::npos;
  if (text.size() < 6 || (has_point && point != 6)) return {};
  const std::string_view fraction = has_point ? text.substr(point + 1) : std::string_view();
  if (!AllDigits(text.substr(0, 6)) || !AllDigits(fraction)) return {};
  int milliseconds = 0;
  // Pads or cuts the fraction to three digits: ".5" gives 500 and ".1234" gives 123.
  for (size_t i = 0; i < 3; ++i) milliseconds = milliseconds * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  return {DigitPair(text, 0), DigitPair(text, 2), DigitPair(text, 4), static_cast<uint16_t>(milliseconds)};
}

TKYRGPS_NMEA_DATE NmeaFields::Date(int index) const {
  const std::string_view text = Text(index);
  if (text.size() != 6 || !AllDigits(text)) return {};
  return {DigitPair(text, 0), DigitPair(text, 2), DigitPair(text, 4)};
}

}  // namespace zav
