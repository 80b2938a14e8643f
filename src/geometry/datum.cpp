/*
 * Solves both geodesic problems on the ellipsoid by Vincenty's iteration, and takes polygon areas
 * on a sphere of radius A. The line methods work on an auxiliary sphere: ReducedLatitude carries
 * latitudes there, and Series supplies the corrections for arc and longitude. The inverse problem
 * rebuilds its Series at every step, since the azimuth at the equator depends on the longitude
 * being sought; the direct one knows that azimuth beforehand and builds it once.
 */
#include "geometry/datum.h"

#include <numbers>

#include "core/exception.h"
#include "core/text/format.h"

namespace zav {
namespace {

using std::numbers::pi;

// In radians: about 6 micrometres along the surface at radius A of WGS 84.
constexpr double kPrecision = 1e-12;
// Running out of steps makes the inverse formula raise, while the direct one goes on with its last
// value.
constexpr int kMostSteps = 100;

struct Angle {
  explicit Angle(double radians) : value(radians), sin(std::sin(radians)), cos(std::cos(radians)) {}

  double value, sin, cos;
};

// The terms that the direct and the inverse formula share, for a geodesic that crosses the equator at azimuth alpha.
class Series {
 public:
  // With a equal to b the flattening and u2 are 0, so a radian is b metres and both corrections
  // vanish, which leaves the great circle.
  Series(double a, double b, double sin_alpha) : f_((a - b) / a), sin_alpha_(sin_alpha) {
    const double cos2_alpha = 1 - sin_alpha * sin_alpha;
    const double u2 = cos2_alpha * (a * a - b * b) / (b * b);
    metres_per_radian_ = b * (1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2))));
    b_ = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
    c_ = f_ / 16 * cos2_alpha * (4 + f_ * (4 - 3 * cos2_alpha));
  }

  double MetresPerRadian() const { return metres_per_radian_; }

  // `m` is the cosine of twice the arc from the equator to the line's middle.
  double DeltaSigma(Angle sigma, double m) const {
    return b_ * sigma.sin *
           (m +
            b_ / 4 * (sigma.cos * (2 * m * m - 1) - b_ / 6 * m * (4 * sigma.sin * sigma.sin - 3) * (4 * m * m - 3)));
  }

  // The longitude on the auxiliary sphere less that on the ellipsoid.
  double DeltaLambda(Angle sigma, double m) const {
    return (1 - c_) * f_ * sin_alpha_ * (sigma.value + c_ * sigma.sin * (m + c_ * sigma.cos * (2 * m * m - 1)));
  }

 private:
  double f_, sin_alpha_, metres_per_radian_, b_, c_;
};

Angle ReducedLatitude(double latitude, double a, double b) {
  return Angle(std::atan(b / a * std::tan(latitude * kRadiansPerDegree)));
}

double ToAzimuth(double radians) { return (radians < 0 ? radians + 2 * pi : radians) / kRadiansPerDegree; }

struct Vector {
  static Vector OnSphere(TDoublePoint point) {
    const Angle longitude(point.X * kRadiansPerDegree);
    const Angle latitude(point.Y * kRadiansPerDegree);
    return {latitude.cos * longitude.cos, latitude.cos * longitude.sin, latitude.sin};
  }

  Vector operator-(Vector v) const { return {x - v.x, y - v.y, z - v.z}; }
  double Dot(Vector v) const { return x * v.x + y * v.y + z * v.z; }
  Vector Cross(Vector v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }

  double x, y, z;
};

// Signed by orientation. Taking the sides' differences first keeps a small triangle accurate.
double SphericalExcess(Vector a, Vector b, Vector c) {
  // Half the excess has the triple product over this sum as its tangent. Three perpendicular unit
  // vectors give atan2(1, 1), so an excess of pi / 2, an eighth of the sphere's 4 pi.
  return 2 * std::atan2(a.Dot((b - a).Cross(c - a)), 1 + a.Dot(b) + b.Dot(c) + c.Dot(a));
}

}  // namespace

GeodesicLine TDatum::CalcDistWithAzimuths(TDoublePoint start, TDoublePoint finish) const {
  const Angle u1 = ReducedLatitude(start.Y, a_, b_);
  const Angle u2 = ReducedLatitude(finish.Y, a_, b_);
  // Needs no wrapping at the date line, because lambda enters the geometry only through its sine
  // and cosine: from 179 to -179 the -358 degrees act as 2.
  const double longitude = (finish.X - start.X) * kRadiansPerDegree;
  Angle lambda(longitude);
  // Reads lambda at the time of the call, so the azimuths below use the value the last step found.
  const auto northing = [&] { return u1.cos * u2.sin - u1.sin * u2.cos * lambda.cos; };

  for (int step = 1; step < kMostSteps; ++step) {
    const double sin_sigma = std::hypot(u2.cos * lambda.sin, northing());
    // Catches coinciding points before the division by sin_sigma, and through the negation NaN as
    // well.
    if (!(sin_sigma > 0)) return {};
    const Angle sigma(std::atan2(sin_sigma, u1.sin * u2.sin + u1.cos * u2.cos * lambda.cos));
    const double sin_alpha = u1.cos * u2.cos * lambda.sin / sin_sigma;
    const double cos2_alpha = 1 - sin_alpha * sin_alpha;
    // Along the equator cos2_alpha is 0 and the quotient has no value; b_ and c_ are 0 then too,
    // so m no longer matters.
    const double m = cos2_alpha <= 0 ? 0 : sigma.cos - 2 * u1.sin * u2.sin / cos2_alpha;
    const Series series(a_, b_, sin_alpha);

    const Angle previous = std::exchange(lambda, Angle(longitude + series.DeltaLambda(sigma, m)));
    if (!(std::abs(lambda.value - previous.value) <= kPrecision)) continue;
    // The finish azimuth is the forward direction less half a turn: eastwards along the equator
    // the two are 90 and 270.
    return {series.MetresPerRadian() * (sigma.value - series.DeltaSigma(sigma, m)),
            ToAzimuth(std::atan2(u2.cos * lambda.sin, northing())),
            ToAzimuth(std::atan2(u1.cos * lambda.sin, u1.cos * u2.sin * lambda.cos - u1.sin * u2.cos) - pi)};
  }
  throw Exception(
      Format("Vincenty's inverse algorithm failed to converge!\r\nStart point (lat; lon): %.6f; %.6f\r\n"
             "Finish point (lat; lon): %.6f; %.6f",
             start.Y, start.X, finish.Y, finish.X));
}

TDoublePoint TDatum::CalcFinishPosition(TDoublePoint start, double azimuth, double distance) const {
  if (distance == 0 || std::isnan(distance)) return start;
  // One sum tests all four: an infinity or NaN in any of them survives the addition.
  if (!std::isfinite(start.X + start.Y + azimuth + distance)) return kEmptyPoint;

  const Angle u1 = ReducedLatitude(start.Y, a_, b_);
  const Angle alpha1(azimuth * kRadiansPerDegree);
  const double sigma1 = std::atan2(u1.sin, u1.cos * alpha1.cos);
  const double sin_alpha = u1.cos * alpha1.sin;
  const Series series(a_, b_, sin_alpha);

  const double arc = distance / series.MetresPerRadian();
  Angle sigma(arc);
  // Twice the arc from the equator to the middle is 2 * sigma1 + sigma, which must follow sigma as
  // it changes.
  const auto middle = [&] { return std::cos(2 * sigma1 + sigma.value); };
  for (int step = 0; step < kMostSteps; ++step) {
    const Angle previous = std::exchange(sigma, Angle(arc + series.DeltaSigma(sigma, middle())));
    if (std::abs(sigma.value - previous.value) <= kPrecision) break;
  }

  const double latitude =
      std::atan2(u1.sin * sigma.cos + u1.cos * sigma.sin * alpha1.cos,
                 b_ / a_ * std::hypot(sin_alpha, u1.sin * sigma.sin - u1.cos * sigma.cos * alpha1.cos));
  const double lambda = std::atan2(sigma.sin * alpha1.sin, u1.cos * sigma.cos - u1.sin * sigma.sin * alpha1.cos);
  return {start.X + (lambda - series.DeltaLambda(sigma, middle())) / kRadiansPerDegree, latitude / kRadiansPerDegree};
}

// A fan of signed triangles from the first point: what lies outside a concave polygon cancels out.
double TDatum::CalcPolygonArea(std::span<const TDoublePoint> points, const Ref<INotifierOperation>& cancel_notifier,
                               int32_t operation_id) const {
  constexpr size_t kTrianglesPerCheck = 32;
  if (points.size() < 3) return 0;
  const Vector apex = Vector::OnSphere(points[0]);
  Vector previous = Vector::OnSphere(points[1]);
  double excess = 0;
  // The ring closes by itself; a last point equal to the first only adds a triangle of zero
  // excess.
  for (size_t triangle = 1; triangle + 1 < points.size(); ++triangle) {
    const Vector next = Vector::OnSphere(points[triangle + 1]);
    excess += SphericalExcess(apex, std::exchange(previous, next), next);
    if (triangle % kTrianglesPerCheck == 0 && cancel_notifier && cancel_notifier->IsOperationCanceled(operation_id)) {
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  // Dropping the sign makes either winding give the same area.
  return std::abs(excess) * a_ * a_;
}

}  // namespace zav
