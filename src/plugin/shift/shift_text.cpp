/*
 * Writes a shift as a row of tagged elements and reads it back by searching for the tags, not by
 * parsing XML. The type element is found first, and the others are looked for in the text behind
 * it, in whatever order they stand.
 */
#include "plugin/shift/shift_text.h"

#include <cmath>

#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {
namespace {

std::string FormatMetres(double value) {
  std::string general = DoubleToStrDot(value, 12);
  const std::optional<double> rounded = TryStrToDoubleDot(general);
  // 12.5 becomes "12.500000". From 1e12 on the general text is kept, since fixed decimals would
  // only lengthen it.
  return rounded && std::abs(*rounded) < 1e12 ? DoubleToStrFixed(*rounded, 6) : general;
}

// Both are views into the searched text and must not outlive it.
struct Element {
  std::string_view content;
  std::string_view rest;
};

// Both parts are empty when a tag is missing.
Element FindElement(std::string_view text, const std::string& name) {
  const std::string open = "<" + name + ">";
  const std::string close = "</" + name + ">";
  const size_t start = text.find(open);
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start + open.size());
  const size_t end = text.find(close);
  if (end == std::string_view::npos) return {};
  // For the name x, "<x> 5 </x><y>" gives the content "5" and the rest "<y>".
  return {Trim(text.substr(0, end)), text.substr(end + close.size())};
}

std::optional<double> ParseMetres(std::string_view text, const std::string& name) {
  return TryStrToDoubleDot(ReplaceAll(FindElement(text, name).content, ",", "."));
}

}  // namespace

std::string FormatShift(const Shift& shift) {
  return "<type>1</type><x>" + FormatMetres(shift.metres.X) + "</x><y>" + FormatMetres(shift.metres.Y) +
         "</y><withlatcos>" + (shift.with_lat_cos ? "1" : "0") + "</withlatcos>";
}

std::optional<Shift> ParseShift(std::string_view text) {
  const auto [type, rest] = FindElement(text, "type");
  const std::optional<double> x = ParseMetres(rest, "x");
  const std::optional<double> y = ParseMetres(rest, "y");
  if (TryStrToInt(type) != 1 || !x || !y) return std::nullopt;
  const std::string_view flag = FindElement(rest, "withlatcos").content;
  // A missing or empty flag and "0" mean false; other content, even "00", means true.
  return Shift{{*x, *y}, !flag.empty() && flag != "0"};
}

}  // namespace zav
