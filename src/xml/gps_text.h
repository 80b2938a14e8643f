// The texts of numbers, times and points in GPX, KML and PLT files. The decimal separator is always ".".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace zav {

// Rounded half away from zero to `decimals` (0 to 10), without trailing zeros. No data gives "#".
std::string FormatDouble(double value, int decimals);
inline std::string FormatSingle(float value, int decimals) { return FormatDouble(value, decimals); }

// "2013-08-29T10:20:30.25Z". The fraction comes only when asked for, and has no trailing zeros.
std::string FormatIsoTime(TDateTime value, bool with_milliseconds);
// Takes any separators and years up to 2048. A zone offset after the seconds ("+03:00", "-0530", "+03") is taken off,
// and whatever else follows them is ignored.
std::optional<TDateTime> ParseIsoTime(std::string_view text);

// The local time now, as "2013.08.29_10-20-30".
std::string FormatFileStamp(bool with_milliseconds = false);

// Without control characters, spaces and no-break spaces at its ends. The result points into `text`.
std::string_view TrimBlanks(std::string_view text);

struct CoordinateRecord {
  double latitude = 0;
  double longitude = 0;
  std::optional<double> altitude;  // In the file's unit: feet in PLT, metres in KML.
  std::optional<TDateTime> time;
  bool new_segment = false;
  bool position_valid = false;
};

// The altitude of a PLT point that has none, in feet.
inline constexpr double kPltNoAltitude = -777;

// A point line of an OziExplorer track, split at its commas: latitude, longitude, "1" where a segment starts, the
// altitude in feet (kPltNoAltitude when there is none, in any notation), the time in days, and fields that are not
// read. Blanks around a field are ignored, a missing field is empty, and a number that does not read is left out.
struct PltPointLine {
  CoordinateRecord point;
  size_t field_count = 0;
};
PltPointLine ReadPltLine(std::string_view line);
// The same, but fewer than seven fields give nothing.
std::optional<CoordinateRecord> ParsePltLine(std::string_view line);
// KML's "longitude,latitude[,altitude]". Gives nothing unless the first two read.
std::optional<CoordinateRecord> ParseCoordinateTriple(std::string_view text);

}  // namespace zav
