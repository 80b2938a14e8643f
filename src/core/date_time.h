// Calendar arithmetic on TDateTime, to the millisecond, for the years 1 to 9999.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace zav {

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  bool operator==(const DateTimeParts&) const = default;
};

// These return nothing for a date or a time of day that does not exist.
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond = 0);
std::optional<TDateTime> TryEncodeDateTime(const DateTimeParts& parts);

// A value outside the range gives the nearer end of it, and NaN gives day 0.
DateTimeParts DecodeDateTime(TDateTime value);

// Replaces yyyy, yy, mm (month), dd, hh, nn (minute), ss and zzz by zero-padded numbers and copies everything else.
std::string FormatDateTime(std::string_view pattern, TDateTime value);

}  // namespace zav
