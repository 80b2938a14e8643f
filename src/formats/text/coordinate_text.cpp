/*
 * Turns one free-form coordinate into signed degrees in three passes. TakeWords reduces words and
 * hemisphere letters to signs, KeepNumbers reduces what is left to numbers with spaces between
 * them, and StrToCoordinate adds up to three of these as degrees, minutes and seconds. The sign
 * and the latitude flag are found in the first pass, while the letters are still there, and used
 * in the last.
 */
#include "formats/text/coordinate_text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/text/number_text.h"
#include "core/text/text.h"
#include "platform/encoding.h"

namespace zav {
namespace {

using Words = std::initializer_list<std::string_view>;

// A coordinate whose words and hemisphere letters have been taken out or turned into signs.
struct SignedText {
  std::string text;
  bool is_latitude = false;
  bool negative = false;
};

bool ContainsAny(std::string_view text, Words words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

void Replace(std::string& text, Words words, std::string_view replacement) {
  for (const std::string_view word : words) {
    if (text.find(word) != std::string::npos) text = ReplaceAll(text, word, replacement);
  }
}

SignedText TakeWords(std::string_view raw) {
  constexpr int kCyrillic = 1251;
  const std::string utf8 =
      platform::IsValidUtf8(raw) ? std::string(raw) : platform::CodePageToUtf8(raw, kCyrillic).value_or("");
  std::string text = UpperCase(Trim(utf8));
  // Goes first, because the N in these words would otherwise mark a longitude as a latitude.
  Replace(text, {"LON", "LN"}, "");
  bool is_latitude = ContainsAny(text, {"S", "N", "Ю", "С", "LAT", "LL"});
  Replace(text, {"LAT", "LL", "Ш.", "Ш", "Д.", "Д", "="}, "");
  Replace(text, {"S", "W", "Ю", "З"}, "-");
  Replace(text, {"N", "E", "В", "С"}, "+");
  // Taken before the pairs of signs are merged: "N-33" becomes "+-33" and then "+33", and only
  // this flag keeps it negative.
  const bool negative = ContainsAny(text, {"-"});

  if (text.ends_with('.')) text.pop_back();
  if (text.ends_with(',')) text.pop_back();
  // "55 45 N" has become "55 45 +" by now, and the sign moves to the front.
  if (text.ends_with('+') || text.ends_with('-')) std::rotate(text.begin(), text.end() - 1, text.end());
  is_latitude = is_latitude || ContainsAny(text, {"+-", "-+"});
  Replace(text, {"+-"}, "+");
  Replace(text, {"-+", "--"}, "-");
  return {std::move(text), is_latitude, negative};
}

// Leaves numbers with single spaces between them.
std::string KeepNumbers(std::string_view text) {
  std::string numbers;
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : ' ';
    const bool after_digit = !numbers.empty() && IsDigitChar(numbers.back());
    const auto is_gap = [](char c) { return c == ' ' || !IsNumberTextChar(c); };
    if (is_gap(text[i])) {
      if (after_digit) numbers += ' ';
    } else if (text[i] != ',') {
      numbers += text[i];
    } else if (!is_gap(next)) {
      // Between digits a comma is a decimal point, so "55,5" gives "55.5". In "55, 45" it is
      // dropped, and the space after it parts the numbers.
      numbers += after_digit && IsDigitChar(next) ? '.' : ',';
    }
  }
  if (numbers.ends_with(' ')) numbers.pop_back();
  return numbers;
}

}  // namespace

std::optional<double> StrToCoordinate(std::string_view text) {
  const SignedText coordinate = TakeWords(text);
  const std::string numbers = KeepNumbers(coordinate.text);
  const double most_degrees = coordinate.is_latitude ? 90 : 180;

  std::string_view rest = numbers;
  double value = 0;
  double divisor = 1;
  for (bool more = true; more && divisor <= 3600; divisor *= 60) {
    const size_t space = rest.find(' ');
    const std::optional<double> number = TryStrToDoubleDot(rest.substr(0, space));
    if (!number) return std::nullopt;
    more = space != std::string_view::npos;
    if (more) rest.remove_prefix(space + 1);

    if (divisor == 60 && *number > 60) {
      // For "55 7558" the rest is still the last number, "7558", so the divisor is 10000 and the
      // value 55.7558.
      divisor = std::pow(10.0, static_cast<double>(rest.size()));
    } else if (std::abs(*number) > (divisor > 1 ? 60 : most_degrees)) {
      return std::nullopt;
    }
    if (divisor == 1 || *number <= divisor) value += (value < 0 ? -*number : *number) / divisor;
    // "-0 30" has no negative degrees to go by: the minutes make 0.5, and the flag turns that into
    // -0.5.
    if (coordinate.negative && value > 0) value = -value;
  }
  return value;
}

}  // namespace zav
