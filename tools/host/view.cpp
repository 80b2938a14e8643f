/*
 * Converts between degrees and window pixels by way of a northing, the latitude stretched as the
 * projection asks. `ToScreen` and `ToLonLat` undo each other: one scales by `world` and then
 * subtracts `origin`, the other adds it back first. `Around` builds on both `AtTile` and
 * `ToScreen`.
 */
#include "host/view.h"

#include <cmath>
#include <numbers>

namespace zav::host {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// What the ellipsoid takes from the sphere's isometric latitude.
double Flattening(Projection projection, double latitude) {
  if (projection == Projection::kSphere) return 0;
  const double eccentricity = std::sqrt(1 - std::pow(6356752.0 / 6378137.0, 2));
  return eccentricity * std::atanh(eccentricity * std::sin(latitude));
}

// Both in radians.
double Northing(Projection projection, double latitude) {
  if (projection == Projection::kLonLat) return latitude;
  return std::asinh(std::tan(latitude)) - Flattening(projection, latitude);
}

double Latitude(Projection projection, double northing) {
  if (projection == Projection::kLonLat) return northing;
  double latitude = 0;
  // The correction depends on the latitude being sought, so each pass feeds the last result back
  // in and cuts the error to under a hundredth. On the sphere the correction is 0 and the first
  // pass is already exact.
  for (int pass = 0; pass < 10; ++pass) latitude = std::atan(std::sinh(northing + Flattening(projection, latitude)));
  return latitude;
}

}  // namespace

View View::AtTile(TPoint tile, int zoom, TPoint size, Projection projection) {
  // Zoom 1 is a single tile of 256, and zoom 15 is 256 * 2^14 = 4194304 pixels.
  return {projection, std::ldexp(256.0, zoom - 1), {tile.X * 256.0, tile.Y * 256.0}, size};
}

View View::Around(TDoublePoint lon_lat, int zoom, TPoint size, Projection projection) {
  View view = AtTile({}, zoom, size, projection);
  const TDoublePoint centre = view.ToScreen(lon_lat);
  // A whole-pixel origin keeps tile pixels aligned with the window's, at the cost of up to half a
  // pixel in centring.
  view.origin = {std::round(centre.X - size.X / 2.0), std::round(centre.Y - size.Y / 2.0)};
  return view;
}

TDoublePoint View::ToScreen(TDoublePoint lon_lat) const {
  const double northing = Northing(projection, lon_lat.Y * kRadiansPerDegree) / kRadiansPerDegree;
  return {(0.5 + lon_lat.X / 360) * world - origin.X, (0.5 - northing / 360) * world - origin.Y};
}

TDoublePoint View::ToLonLat(TDoublePoint screen) const {
  const double northing = (0.5 - (screen.Y + origin.Y) / world) * 360;
  return {((screen.X + origin.X) / world - 0.5) * 360,
          Latitude(projection, northing * kRadiansPerDegree) / kRadiansPerDegree};
}

View View::Scaled(double factor) const {
  return {projection, world * factor, {origin.X * factor, origin.Y * factor}, size};
}

}  // namespace zav::host
