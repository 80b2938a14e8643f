// Measured values as the texts that the user reads, in the language that was current when the converter was made.
// Immutable, and so safe from any thread. An unknown format code gives an empty text, or "-" for a coordinate.
#pragma once

#include <cstdint>
#include <string>

#include "config/languages/translation.h"
#include "core/point.h"
#include "core/ref.h"
#include "platform/regional.h"

namespace zav {

class TValueToStringConverter final : public IInterface {
 public:
  // Distances: 0 kilometres with metres, 1 either. Coordinates: 0 with seconds, 1 with decimal minutes, 2 decimal
  // degrees, and 3 to 5 the same with a sign for the hemisphere's letter. Areas: 0 by size, 1 square metres, 2 square
  // kilometres, 3 hectares.
  TValueToStringConverter(uint8_t dist_format, bool first_lat, uint8_t degrees_format, uint8_t area_format,
                          std::string decimal_separator = platform::DecimalSeparator())
      : dist_format_(dist_format),
        first_lat_(first_lat),
        degrees_format_(degrees_format),
        area_format_(area_format),
        separator_(std::move(decimal_separator)) {}

  std::string DataSizeConvert(double kilobytes) const;
  std::string DistConvert(double metres) const;
  std::string DistPerPixelConvert(double metres) const { return DistConvert(metres) + Translate("/pixel"); }
  std::string AreaConvert(double square_metres) const;
  std::string SpeedConvert(double kmh) const { return Amount(kmh, 1, kmh_); }
  std::string AltitudeConvert(double metres) const { return Amount(metres, 1, m_); }
  std::string LonLatConvert(TDoublePoint point) const;
  // Seconds and minutes are cut off, not rounded.
  std::string LonConvert(double degrees, bool cut_zeros) const {
    return Prefix(degrees, "E", "W") + DegToStr(degrees, cut_zeros);
  }
  std::string LatConvert(double degrees, bool cut_zeros) const {
    return Prefix(degrees, "N", "S") + DegToStr(degrees, cut_zeros);
  }

 private:
  std::string Amount(double value, int decimals, const std::string& unit) const;
  std::string Prefix(double degrees, const char* positive, const char* negative) const;
  std::string DegToStr(double degrees, bool cut_zeros) const;

  const uint8_t dist_format_;
  const bool first_lat_;
  const uint8_t degrees_format_;
  const uint8_t area_format_;
  const std::string separator_;
  const std::string kb_ = Translate("kB"), mb_ = Translate("MB"), gb_ = Translate("GB");
  const std::string km_ = Translate("km"), m_ = Translate("m"), kmh_ = Translate("km/h");
  const std::string ha_ = Translate("ha"), km2_ = Translate("km2"), m2_ = Translate("m2");
};

using IValueToStringConverter = TValueToStringConverter;

}  // namespace zav
