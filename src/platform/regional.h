// The user's ways of writing numbers, dates and times. The native build stands in with "." and ISO forms.
#pragma once

#include <string>

namespace zav::platform {

std::string DecimalSeparator();
std::string TimeSeparator();
std::string ShortDateText(int year, int month, int day);
std::string LongTimeText(int hour, int minute, int second);

}  // namespace zav::platform
