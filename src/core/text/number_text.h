// Numbers to and from text, with "." as the decimal separator whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zav {

// Leading spaces, an optional sign, then decimal digits or hexadecimal ones after "$" or "0x". Hexadecimal may fill all
// the bits ("$FFFFFFFF" is -1); any other overflow, and anything after the digits, gives nothing.
std::optional<int32_t> TryStrToInt(std::string_view text);
std::optional<int64_t> TryStrToInt64(std::string_view text);
// Raises EConvertError.
int32_t StrToInt(std::string_view text);

// Blanks, an optional sign, digits with an optional point and exponent, blanks. The result is always finite.
std::optional<double> TryStrToDoubleDot(std::string_view text);

// Up to `precision` significant digits without trailing zeros. The form "1.5E20" or "1E-7" is used when the integer
// part has more digits than that or the magnitude is below 0.00001. Not finite: "NAN", "INF", "-INF".
std::string DoubleToStrDot(double value, int precision = 15);

// Exactly `decimals` digits after the point, rounded from the exact value of the double with halves away from zero, and
// no sign when all the digits are zero. More than 18 integer digits, and values that are not finite, come out as from
// DoubleToStrDot.
std::string DoubleToStrFixed(double value, int decimals);

// Upper case, padded with zeros to at least `digits`.
std::string IntToHex(uint64_t value, int digits);
// 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigitValue(char c);

}  // namespace zav
