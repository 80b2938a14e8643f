#include "geometry/projections.h"

#include <numbers>

#include "core/exception.h"

namespace zav {

using std::numbers::pi;

TCoordConverterMercatorOnEllipsoid::TCoordConverterMercatorOnEllipsoid(const Ref<IDatum>& datum, int32_t epsg,
                                                                       TCellSizeUnits units)
    : TCoordConverterBasic(datum, epsg, units) {
  const double a = datum->GetSpheroidRadiusA();
  const double b = datum->GetSpheroidRadiusB();
  eccentricity_ = std::sqrt(a * a - b * b) / a;
}

TCoordConverterMercatorOnSphere::TCoordConverterMercatorOnSphere(const Ref<IDatum>& datum, int32_t epsg,
                                                                 TCellSizeUnits units)
    : TCoordConverterMercatorOnEllipsoid(datum, epsg, units) {
  Assert(std::abs(datum->GetSpheroidRadiusA() - datum->GetSpheroidRadiusB()) < 1);
  eccentricity_ = 0;
}

double TCoordConverterMercatorOnEllipsoid::Northing(double latitude) const {
  // The lon/lat grid reaches to the poles and beyond, where a finite value stands in.
  if (latitude <= -90 || latitude > 90) return std::log(1e-14);
  const double radians = latitude * kRadiansPerDegree;
  return std::asinh(std::tan(radians)) - eccentricity_ * std::atanh(eccentricity_ * std::sin(radians));
}

double TCoordConverterMercatorOnEllipsoid::Latitude(double northing) const {
  // Finds the northing that the latitude has on a sphere, whose hyperbolic tangent is the latitude's sine. Each step
  // shrinks the error by the squared eccentricity, so the Earth takes seven; NaN ends the loop at once.
  constexpr int kMostSteps = 5000;
  double spherical = northing;
  for (int step = 0; step < kMostSteps && eccentricity_ != 0; ++step) {
    const double previous =
        std::exchange(spherical, northing + eccentricity_ * std::atanh(eccentricity_ * std::tanh(spherical)));
    if (!(std::abs(spherical - previous) > 1e-14)) break;
  }
  return std::atan(std::sinh(spherical)) / kRadiansPerDegree;
}

TDoublePoint TCoordConverterMercatorOnEllipsoid::LonLat2RelativeInternal(TDoublePoint p) const {
  return {p.X / 360 + 0.5, 0.5 - Northing(p.Y) / (2 * pi)};
}

TDoublePoint TCoordConverterMercatorOnEllipsoid::Relative2LonLatInternal(TDoublePoint p) const {
  return {(p.X - 0.5) * 360, Latitude((0.5 - p.Y) * 2 * pi)};
}

TDoublePoint TCoordConverterMercatorOnEllipsoid::LonLat2MetrInternal(TDoublePoint p) const {
  const double radius = GetDatum()->GetSpheroidRadiusA();
  return {radius * p.X * kRadiansPerDegree, radius * Northing(p.Y)};
}

TDoublePoint TCoordConverterMercatorOnEllipsoid::Metr2LonLatInternal(TDoublePoint p) const {
  const double radius = GetDatum()->GetSpheroidRadiusA();
  return {p.X / radius / kRadiansPerDegree, Latitude(p.Y / radius)};
}

}  // namespace zav
