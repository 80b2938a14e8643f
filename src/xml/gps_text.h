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

// A point line of an OziExplorer track. Fewer than seven fields give nothing; a number that does not read is left out.
std::optional<CoordinateRecord> ParsePltLine(std::string_view line);
// KML's "longitude,latitude[,altitude]". Gives nothing unless the first two read.
std::optional<CoordinateRecord> ParseCoordinateTriple(std::string_view text);

}  // namespace zav
