#include "platform/regional.h"

namespace zav::platform {
namespace {

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

}  // namespace

std::string DecimalSeparator() { return "."; }
std::string TimeSeparator() { return ":"; }

std::string ShortDateText(int year, int month, int day) {
  return std::to_string(year) + '-' + TwoDigits(month) + '-' + TwoDigits(day);
}

std::string LongTimeText(int hour, int minute, int second) {
  return TwoDigits(hour) + ':' + TwoDigits(minute) + ':' + TwoDigits(second);
}

}  // namespace zav::platform
