/*
 * Converts between calendar parts and a TDateTime, a double that counts days from 30 December 1899
 * and holds the time of day as a fraction. Encoding tests the ranges before it computes. Decoding
 * rounds to whole milliseconds and continues in integers, and FormatDateTime prints the decoded
 * parts.
 */
#include "core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zav {
namespace {

namespace chrono = std::chrono;

constexpr int64_t kMillisecondsPerDay = int64_t{kSecondsPerDay} * 1000;
constexpr chrono::sys_days kDayZero = chrono::year(1899) / 12 / 30;
constexpr int kFirstDay = (chrono::sys_days(chrono::year(1) / 1 / 1) - kDayZero).count();
// The day after 31 December 9999, so an exclusive bound.
constexpr int kEndDay = (chrono::sys_days(chrono::year(10000) / 1 / 1) - kDayZero).count();

constexpr bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  // Tested first because chrono leaves a stored month or day unspecified above 255. The later ok()
  // rejects days that the month lacks, such as 30 February.
  if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31)) return std::nullopt;
  const chrono::year_month_day date = chrono::year(year) / month / day;
  if (!date.ok()) return std::nullopt;
  return static_cast<TDateTime>((chrono::sys_days(date) - kDayZero).count());
}

std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond) {
  if (!Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59) || !Within(millisecond, 0, 999)) {
    return std::nullopt;
  }
  // The largest sum, 86,399,999, fits an int. 06:00 gives 21,600,000 / 86,400,000 = 0.25.
  return (((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / static_cast<double>(kMillisecondsPerDay);
}

// Before day 0 the fraction still counts forwards from midnight: -1.25 is six in the morning of day -1.
std::optional<TDateTime> TryEncodeDateTime(const DateTimeParts& parts) {
  const auto date = TryEncodeDate(parts.year, parts.month, parts.day);
  const auto time = TryEncodeTime(parts.hour, parts.minute, parts.second, parts.millisecond);
  if (!date || !time) return std::nullopt;
  return *date < 0 ? *date - *time : *date + *time;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  // The times of a negative day run downwards from its number, so values just below kFirstDay
  // still belong to that day. Only kFirstDay - 1 and less lie outside.
  const double bounded = std::isnan(value) ? 0 : value <= kFirstDay - 1 ? kFirstDay : std::min<double>(value, kEndDay);
  // Rounding can land on either excluded end; the clamp moves it one millisecond back inside.
  const int64_t total =
      std::clamp<int64_t>(std::llround(bounded * kMillisecondsPerDay), (kFirstDay - 1) * kMillisecondsPerDay + 1,
                          kEndDay * kMillisecondsPerDay - 1);
  // Division truncates towards zero: -1.25 is -108,000,000 ms, which gives day -1 and the
  // remainder -21,600,000, read as 06:00.
  const chrono::year_month_day date = kDayZero + chrono::days(total / kMillisecondsPerDay);
  const int time = static_cast<int>(std::abs(total % kMillisecondsPerDay));
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          time / 3'600'000,
          time / 60'000 % 60,
          time / 1000 % 60,
          time % 1000};
}

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
  struct Field {
    std::string_view token;
    int number;
  };
  const DateTimeParts parts = DecodeDateTime(value);
  // The first match wins, so yyyy must stand before yy.
  const Field fields[] = {{"yyyy", parts.year}, {"yy", parts.year % 100},  {"mm", parts.month},
                          {"dd", parts.day},    {"hh", parts.hour},        {"nn", parts.minute},
                          {"ss", parts.second}, {"zzz", parts.millisecond}};
  std::string text;
  while (!pattern.empty()) {
    const Field* field = std::ranges::find_if(fields, [&](const Field& f) { return pattern.starts_with(f.token); });
    if (field == std::end(fields)) {
      text += pattern.front();
      pattern.remove_prefix(1);
      continue;
    }
    const std::string digits = std::to_string(field->number);
    // No number has more digits than its token, so the unsigned difference cannot wrap.
    text.append(field->token.size() - digits.size(), '0').append(digits);
    pattern.remove_prefix(field->token.size());
  }
  return text;
}

}  // namespace zav
