/*
 * Writes numbers and times as text and reads them back, along with PLT lines and coordinate
 * triples. The Take helpers shorten a view from the front, so their calls must follow the order of
 * the text, and a failed one may already have cut part of it. Input that can't be read gives
 * nothing or a record marked as invalid.
 */
#include "xml/gps_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/date_time.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "geometry/primitives.h"

namespace zav {
namespace {

// "1.50" becomes "1.5" and "2.000" becomes "2". Text without a point is left alone, or "100" would
// turn into "1", and so is an exponent, whose zeros count.
std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos || text.find('E') != std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Each of these cuts what it reads off `text`.

bool TakeNumber(std::string_view& text, int& number) {
  if (text.empty() || !IsDigitChar(text.front())) return false;
  for (number = 0; !text.empty() && IsDigitChar(text.front()); text.remove_prefix(1)) {
    // The cap keeps long runs of digits from overflowing, while the loop still cuts all of them
    // off. A capped year then fails the range test in ParseIsoTime.
    number = std::min(number * 10 + (text.front() - '0'), 9999);
  }
  return true;
}

bool TakeChar(std::string_view& text, char expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(1);
  return true;
}

// Three numbers with the same separator twice between them.
bool TakeTriple(std::string_view& text, int& first, int& second, int& third) {
  if (!TakeNumber(text, first) || text.empty()) return false;
  const char separator = text.front();
  // The first separator is free but must come again: "2020/1/2" passes and "2020-1/2" does not.
  // The four characters refused here have meanings of their own in a time.
  return std::string_view("TZ.,").find(separator) == std::string_view::npos && TakeChar(text, separator) &&
         TakeNumber(text, second) && TakeChar(text, separator) && TakeNumber(text, third);
}

// Of "+hh:mm", "+hhmm" or "+hh", in days; 0 for "Z", for nothing and for what is not an offset.
double ZoneOffset(std::string_view text) {
  const bool east = text.starts_with('+');
  if (!east && !text.starts_with('-')) return 0;
  text.remove_prefix(1);
  const auto pair = [&text](int& number) {
    if (text.size() < 2 || !IsDigitChar(text[0]) || !IsDigitChar(text[1])) return false;
    number = (text[0] - '0') * 10 + (text[1] - '0');
    text.remove_prefix(2);
    return true;
  };
  int hours = 0;
  int minutes = 0;
  if (!pair(hours)) return 0;
  // The colon is optional, so "+05:30" and "+0530" both give 330 / 1440 of a day.
  TakeChar(text, ':');
  if (!text.empty() && !pair(minutes)) return 0;
  if (hours > 23 || minutes > 59) return 0;
  constexpr double kMinutesPerDay = 24 * 60;
  return (east ? 1 : -1) * (hours * 60 + minutes) / kMinutesPerDay;
}

std::optional<double> TakeField(std::string_view& text) {
  const std::string_view field = text.substr(0, text.find(','));
  // Cuts the comma as well; the minimum covers the last field, which has none.
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  return TryStrToDoubleDot(TrimBlanks(field));
}

}  // namespace

std::string FormatDouble(double value, int decimals) {
  if (IsNoDataDouble(value)) return "#";
  const double scale = std::pow(10.0, decimals);
  // Rounds first, so 1.239 with two decimals gives "1.24", and 5 gives "5" rather than "5.00".
  return WithoutTrailingZeros(DoubleToStrFixed(std::round(value * scale) / scale, decimals));
}

std::string FormatIsoTime(TDateTime value, bool with_milliseconds) {
  if (!with_milliseconds) return FormatDateTime("yyyy-mm-ddThh:nn:ssZ", value);
  // The zeros must go before the 'Z' is added, or they would not be at the end. 500 milliseconds
  // give ".5Z", and none give no fraction.
  return WithoutTrailingZeros(FormatDateTime("yyyy-mm-ddThh:nn:ss.zzz", value)) + 'Z';
}

std::optional<TDateTime> ParseIsoTime(std::string_view text) {
  DateTimeParts parts;
  if (!TakeTriple(text, parts.year, parts.month, parts.day) || parts.year > 2048 || !TakeChar(text, 'T') ||
      !TakeTriple(text, parts.hour, parts.minute, parts.second)) {
    return std::nullopt;
  }
  if (TakeChar(text, '.') || TakeChar(text, ',')) {
    // The unit runs 100, 10, 1 and then 0, so ".5" is 500 and ".1239" is 123. Further digits add
    // nothing but must still be cut off, so that the offset comes first in `text`.
    for (int unit = 100; !text.empty() && IsDigitChar(text.front()); unit /= 10, text.remove_prefix(1)) {
      parts.millisecond += (text.front() - '0') * unit;
    }
  }
  const std::optional<TDateTime> local = TryEncodeDateTime(parts);
  // Local time is ahead of UTC in the east, so the offset is subtracted: 12:00+05:30 gives 06:30.
  return local ? std::optional(*local - ZoneOffset(text)) : std::nullopt;
}

std::string FormatFileStamp(bool with_milliseconds) {
  return FormatDateTime(with_milliseconds ? "yyyy.mm.dd_hh-nn-ss.zzz" : "yyyy.mm.dd_hh-nn-ss", platform::LocalNow());
}

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  // Blanks and no-break spaces may alternate, so blanks are trimmed again after each one removed.
  for (text = Trim(text); text.starts_with(kNoBreakSpace);) text = TrimLeft(text.substr(kNoBreakSpace.size()));
  while (text.ends_with(kNoBreakSpace)) text = TrimRight(text.substr(0, text.size() - kNoBreakSpace.size()));
  return text;
}

PltPointLine ReadPltLine(std::string_view line) {
  enum { kLatitude, kLongitude, kNewSegment, kAltitude, kTime, kFieldsRead };
  std::array<std::string_view, kFieldsRead> fields;
  size_t count = 1;
  // Counts every field but stores only the first five. The count starts at 1 because the last
  // field has no comma after it.
  for (size_t comma; (comma = line.find(',')) != std::string_view::npos; ++count, line.remove_prefix(comma + 1)) {
    if (count <= kFieldsRead) fields[count - 1] = line.substr(0, comma);
  }
  if (count <= kFieldsRead) fields[count - 1] = line;
  for (std::string_view& field : fields) field = TrimBlanks(field);

  const std::optional<double> latitude = TryStrToDoubleDot(fields[kLatitude]);
  const std::optional<double> longitude = TryStrToDoubleDot(fields[kLongitude]);
  std::optional<double> altitude = TryStrToDoubleDot(fields[kAltitude]);
  if (altitude == kPltNoAltitude) altitude.reset();
  // Unreadable coordinates become 0, so position_valid must be checked before they are used.
  return {.point = {.latitude = latitude.value_or(0),
                    .longitude = longitude.value_or(0),
                    .altitude = altitude,
                    .time = TryStrToDoubleDot(fields[kTime]),
                    .new_segment = fields[kNewSegment] == "1",
                    .position_valid = latitude && longitude},
          .field_count = count};
}

std::optional<CoordinateRecord> ParsePltLine(std::string_view line) {
  constexpr size_t kLeastFields = 7;
  PltPointLine read = ReadPltLine(line);
  // Only a short line is refused; bad coordinates still give a record.
  if (read.field_count < kLeastFields) return std::nullopt;
  return read.point;
}

std::optional<CoordinateRecord> ParseCoordinateTriple(std::string_view text) {
  // Longitude comes first here, unlike in a PLT line.
  const std::optional<double> longitude = TakeField(text);
  const std::optional<double> latitude = TakeField(text);
  if (!longitude || !latitude) return std::nullopt;
  return CoordinateRecord{.latitude = *latitude,
                          .longitude = *longitude,
                          .altitude = TryStrToDoubleDot(TrimBlanks(text)),
                          .time = std::nullopt,
                          .position_valid = true};
}

}  // namespace zav
