/*
 * Converts independently of the locale by leaving the digits to from_chars and to_chars and
 * handling signs, prefixes, layout and decimal rounding here. The parsers must use up the whole
 * text or they return nullopt, which StrToInt turns into an exception. The formatters move the
 * point, drop zeros and carry within the digit string, so no further floating-point arithmetic
 * adds an error.
 */
#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/exception.h"
#include "core/text/text.h"

namespace zav {
namespace {

// Cuts an optional sign off `text` and returns whether it was a minus.
bool TakeSign(std::string_view& text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  using Unsigned = std::make_unsigned_t<Integer>;
  while (text.starts_with(' ')) text.remove_prefix(1);
  const bool negative = TakeSign(text);
  const size_t prefix = text.starts_with('$') ? 1 : text.starts_with("0x") || text.starts_with("0X") ? 2 : 0;
  text.remove_prefix(prefix);

  Unsigned magnitude = 0;
  // Reading into an unsigned type makes from_chars reject a second minus, as in --5, and lets
  // $FFFFFFFF fill all 32 bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, prefix ? 16 : 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Decimal magnitudes end at 2147483647 for 32 bits, or at 2147483648 after a minus.
  if (!prefix && magnitude > (~Unsigned{0} >> 1) + negative) return std::nullopt;
  return static_cast<Integer>(negative ? 0 - magnitude : magnitude);
}

// Room for the exact expansion of any double below 1e18: 1074 binary places give as many decimal ones.
std::string Digits(double value, std::chars_format format, int precision) {
  char buffer[1200];
  return {buffer, std::to_chars(buffer, std::end(buffer), value, format, precision).ptr};
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> TryStrToInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

int32_t StrToInt(std::string_view text) {
  if (const auto value = TryStrToInt(text)) return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::optional<double> TryStrToDoubleDot(std::string_view text) {
  text = Trim(text);
  const bool negative = TakeSign(text);
  // This keeps out "nan", "inf" and a second sign.
  if (text.empty() || !(IsDigitChar(text.front()) || text.front() == '.')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string DoubleToStrDot(double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  precision = std::clamp(precision, 1, 18);
  std::string digits = Digits(std::abs(value), std::chars_format::scientific, precision - 1);
  const size_t mark = digits.find('e');
  // The exponent is written like +03 or -07, and StrToInt accepts either sign.
  const int exponent = StrToInt(std::string_view(digits).substr(mark + 1));
  digits.resize(mark);
  std::erase(digits, '.');
  digits.resize(digits.find_last_not_of('0') + 1);

  const bool scientific = exponent >= precision || exponent < -5;
  // With the default precision, 1234.5 has digits 12345 and exponent 3, so its point goes after 4
  // digits; 0.00012 has digits 12 and exponent -4, becomes 000012 here and gets its point after
  // the first digit.
  if (!scientific && exponent < 0) digits.insert(0, -exponent, '0');
  const size_t whole = scientific || exponent < 0 ? 1 : exponent + 1;
  if (digits.size() > whole) {
    digits.insert(whole, 1, '.');
  } else {
    digits.resize(whole, '0');
  }
  if (scientific) digits.append("E").append(std::to_string(exponent));
  return value < 0 ? '-' + digits : digits;
}

std::string DoubleToStrFixed(double value, int decimals) {
  // Written as a negation so that NaN, for which the comparison is false, leaves here too.
  if (!(std::abs(value) < 1e18)) return DoubleToStrDot(value);
  decimals = std::clamp(decimals, 0, 100);
  // Every binary fraction has a decimal expansion of as many digits as it has bits after the point, so this one is
  // exact, and the first digit cut off tells alone whether the rest reaches half a unit of the last digit kept.
  int exponent = 0;
  std::frexp(value, &exponent);
  // A double has 53 significant bits, so 2.5, with exponent 2, needs at most 51 places. The
  // minimum is one more than `decimals`, as the digit after the cut is read below.
  const int exact = std::max(decimals + 1, std::numeric_limits<double>::digits - exponent);
  std::string text = Digits(value, std::chars_format::fixed, exact);
  const size_t point = text.find('.');
  // The double nearest to 2.675 lies slightly below it, so with 2 decimals the digit here is 4 and
  // the result 2.67.
  const bool up = text[point + decimals + 1] >= '5';
  text.resize(decimals ? point + decimals + 1 : point);
  if (up) {
    size_t at = text.size();
    // Carries through nines and over the point: 9.99 becomes 0.00, `at` wraps to npos, and the 1
    // goes in at the front, or after a minus, to give 10.00.
    for (; at-- > 0 && (text[at] == '9' || text[at] == '.');) {
      if (text[at] == '9') text[at] = '0';
    }
    if (at == std::string::npos || text[at] == '-') {
      text.insert(at + 1, 1, '1');
    } else {
      ++text[at];
    }
  }
  if (text.starts_with('-') && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string IntToHex(uint64_t value, int digits) {
  std::string text;
  // Produces the lowest digit first, hence the reversal; the test for an empty text makes 0 come
  // out as one digit.
  for (; value != 0 || text.empty() || std::ssize(text) < digits; value >>= 4) text += "0123456789ABCDEF"[value & 15];
  std::ranges::reverse(text);
  return text;
}

int HexDigitValue(char c) {
  if (IsDigitChar(c)) return c - '0';
  const int letter = (c | 0x20) - 'a';
  return letter >= 0 && letter < 6 ? 10 + letter : -1;
}

}  // namespace zav
