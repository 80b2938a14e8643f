// A typed formatter: safe with a pattern that comes from a caller or a translation.
//
// A placeholder is %[index:][-][width][.precision]kind, and %% is a percent sign. The kinds:
//   d, u, x   an integer; the precision is the least number of digits ("%.2d" gives 07), and x is upper case
//   f         a number with `precision` decimals, 2 by default, halves rounded away from zero
//   g         a number with `precision` significant digits, 15 by default
//   s         a text, cut to `precision` characters
// The width pads with spaces. A missing argument or one of another kind raises EConvertError.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zav {

// Refers to a text, so it must not outlive it.
struct FormatArg {
  template <std::signed_integral T>
  FormatArg(T number) : value(int64_t{number}) {}
  template <std::unsigned_integral T>
  FormatArg(T number) : value(uint64_t{number}) {}
  FormatArg(double number) : value(number) {}
  FormatArg(std::string_view text) : value(text) {}
  FormatArg(const std::string& text) : value(std::string_view(text)) {}
  FormatArg(const char* text) : value(std::string_view(text)) {}

  std::variant<int64_t, uint64_t, double, std::string_view> value;
};

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::initializer_list<FormatArg> list{FormatArg(args)...};
  return FormatList(pattern, list);
}

}  // namespace zav
