// A tolerant reader of one longitude or latitude.
#pragma once

#include <optional>
#include <string_view>

namespace zav {

// Reads degrees, minutes and seconds in most notations ("55.7558", "55,5", "N 55 45 20.99", "37°37'E", "Ю 33 15"), in
// UTF-8 or Windows-1251. "E" is a hemisphere and never an exponent, and "minutes" above 60 are a decimal fraction:
// "55 7558" is 55.7558. Nothing for a text without a number, with one that does not read, or out of range.
std::optional<double> StrToCoordinate(std::string_view text);

}  // namespace zav
