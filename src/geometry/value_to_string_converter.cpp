/*
 * Formats measured values with translated units and the chosen decimal separator. Quantities pass
 * through Amount, which also handles NaN, after the caller has picked the unit and the decimals. A
 * coordinate is made of two parts: a prefix that carries the sign, and the magnitude in one of
 * three forms.
 */
#include "geometry/value_to_string_converter.h"

#include <cmath>

#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {
namespace {

// Codes below this number use hemisphere letters, the next three a minus sign; the remainder by it
// selects the form.
constexpr uint8_t kDegreeForms = 3;

// `number` has a point.
std::string WithoutTrailingZeros(std::string number) {
  // "12.3400" becomes "12.34", and "12.0000" becomes "12". Without a point, "100" would shrink to
  // "1".
  number.resize(number.find_last_not_of('0') + 1);
  if (number.ends_with('.')) number.pop_back();
  return number;
}

std::string WithSeconds(double degrees, bool cut_zeros) {
  // Whole hundredths of a second keep the later splits exact. The small addition makes up for a
  // product that falls just below an integer. 55.7558 gives 20072088, which reads 55°45'20.88".
  const auto hundredths = static_cast<int64_t>(degrees * 60 * 60 * 100 + 0.005);
  const int64_t of_minute = hundredths % 6000;
  std::string text = Format("%d°", hundredths / 360000);
  // Zero minutes are dropped only when the seconds are zero too: 30° stays bare, but five seconds
  // more give 30°00'05".
  if (!cut_zeros || hundredths % 360000 != 0) text += Format("%.2d'", hundredths / 6000 % 60);
  if (cut_zeros && of_minute == 0) return text;
  return text + Format(cut_zeros && of_minute % 100 == 0 ? "%.2d\"" : "%.2d.%.2d\"", of_minute / 100, of_minute % 100);
}

std::string WithMinutes(double degrees, bool cut_zeros) {
  // Counts ten-thousandths of a minute, 600000 to the degree: 55.7558 gives 33453480, or
  // 55°45.3480', and 55°45.348' with the zeros cut.
  const auto parts = static_cast<int64_t>(degrees * 60 * 10000 + 0.00005);
  std::string whole = Format("%d°", parts / 600000);
  const std::string minutes = Format("%.2d.%.4d", parts / 10000 % 60, parts % 10000);
  if (cut_zeros && parts % 600000 == 0) return whole;
  return whole + (cut_zeros ? WithoutTrailingZeros(minutes) : minutes) + '\'';
}

std::string Decimal(double degrees, bool cut_zeros) {
  const std::string number = DoubleToStrFixed(degrees, 6);
  return (cut_zeros ? WithoutTrailingZeros(number) : number) + "°";
}

}  // namespace

std::string TValueToStringConverter::Amount(double value, int decimals, const std::string& unit) const {
  return std::isnan(value) ? "NAN" : ReplaceAll(DoubleToStrFixed(value, decimals), ".", separator_) + ' ' + unit;
}

std::string TValueToStringConverter::DataSizeConvert(double kilobytes) const {
  // The limits are exclusive, so exactly 1024 kB is still shown in kilobytes.
  if (kilobytes > 1048576) return Amount(kilobytes / 1048576, 1, gb_);
  return kilobytes > 1024 ? Amount(kilobytes / 1024, 1, mb_) : Amount(kilobytes, 1, kb_);
}

std::string TValueToStringConverter::DistConvert(double metres) const {
  // NaN passes this test so that it reads "NAN" under an unknown format as well.
  if (dist_format_ > 1 && !std::isnan(metres)) return "";
  if (dist_format_ == 1 && metres >= 10000) return Amount(metres / 1000, 2, km_);
  // Negated so that NaN, which fails every comparison, also ends here and never reaches the split.
  if (dist_format_ == 1 || !(metres > 1000)) return Amount(metres, 2, m_);
  // Rounded before the split, so that the metres never reach 1000, and by the rule of every other number text: the
  // digits of the metres with two decimals are the centimetres. From 1e16 m on a double holds whole metres only.
  const auto centimetres =
      metres < 1e16 ? TryStrToInt64(ReplaceAll(DoubleToStrFixed(metres, 2), ".", "")) : std::nullopt;
  if (!centimetres) {
    return Amount(std::floor(metres / 1000), 0, km_) + ' ' + Amount(std::fmod(metres, 1000), 2, m_);
  }
  // 1999.999 m is rounded to 200000 centimetres and gives 2 km 0.00 m, not 1 km 1000.00 m.
  return Format("%d %s ", *centimetres / 100000, km_) + Amount(static_cast<double>(*centimetres % 100000) / 100, 2, m_);
}

std::string TValueToStringConverter::AreaConvert(double square_metres) const {
  const bool large = square_metres > 1e6;
  switch (area_format_) {
    case 0:
      return large ? Amount(square_metres / 1e6, 2, km2_) : Amount(square_metres, 2, m2_);
    case 1:
      return Amount(square_metres, square_metres > 100 ? 0 : 2, m2_);
    case 2:
      // For small areas six decimals of a square kilometre, like four of a hectare below, reach
      // down to one square metre.
      return Amount(square_metres / 1e6, large ? 2 : 6, km2_);
    case 3:
      return Amount(square_metres / 1e4, large ? 2 : 4, ha_);
    default:
      return std::isnan(square_metres) ? "NAN" : "";
  }
}

std::string TValueToStringConverter::LonLatConvert(TDoublePoint point) const {
  const std::string latitude = LatConvert(point.Y, false);
  const std::string longitude = LonConvert(point.X, false);
  return first_lat_ ? latitude + ' ' + longitude : longitude + ' ' + latitude;
}

std::string TValueToStringConverter::Prefix(double degrees, const char* positive, const char* negative) const {
  // Zero belongs to neither hemisphere and gets no letter.
  if (degrees_format_ < kDegreeForms) return degrees > 0 ? positive : degrees < 0 ? negative : "";
  return degrees_format_ < 2 * kDegreeForms && degrees < 0 ? "-" : "";
}

std::string TValueToStringConverter::DegToStr(double degrees, bool cut_zeros) const {
  constexpr std::string (*kForms[kDegreeForms])(double, bool) = {WithSeconds, WithMinutes, Decimal};
  // The bound keeps the scaled value within 64 bits: 1e12 degrees times 600000 is 6e17. The
  // negated test catches NaN too.
  if (degrees_format_ >= 2 * kDegreeForms || !(std::abs(degrees) < 1e12)) return "-";
  // The sign is left to Prefix, so only the magnitude is formatted. Code 4 selects the same form
  // as code 1, decimal minutes.
  return ReplaceAll(kForms[degrees_format_ % kDegreeForms](std::abs(degrees), cut_zeros), ".", separator_);
}

}  // namespace zav
