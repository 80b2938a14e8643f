/*
 * Turns coordinates, dates and times of parsed records into plain values, with south and west
 * negative: 48 degrees 30 minutes S gives -48.5.
 */
#include "gps/nmea/records.h"

#include "core/date_time.h"

namespace zav {

std::optional<double> NmeaCoordToDegrees(const TKYRGPS_NMEA_COORD& coordinate) {
  if (coordinate.degrees == TKYRGPS_NMEA_COORD::kBad) return std::nullopt;
  const double degrees = coordinate.degrees + coordinate.minutes / 60;
  return coordinate.hemisphere == 'S' || coordinate.hemisphere == 'W' ? -degrees : degrees;
}

std::optional<TDateTime> NmeaDateToValue(const TKYRGPS_NMEA_DATE& date) {
  return TryEncodeDate(WidenTwoDigitYear(date.year), date.month, date.day);
}

std::optional<TDateTime> NmeaTimeToValue(const TKYRGPS_NMEA_TIME& time) {
  return TryEncodeTime(time.hour, time.minute, time.second, time.milliseconds);
}

int WidenTwoDigitYear(int year) {
  // In 2024 the earliest year is 1974: 80 becomes 1980, while 73 gives 1973, which is too early,
  // and so becomes 2073.
  const int earliest = DecodeDateTime(platform::UtcNow()).year - 50;
  const int widened = earliest / 100 * 100 + year;
  return widened < earliest ? widened + 100 : widened;
}

}  // namespace zav
