// An ellipsoid and the measurements on it. Points and azimuths are in degrees, lengths in metres. Lines follow
// Vincenty's formulae, which are good to a fraction of a millimetre. Immutable, and so safe from any thread.
#pragma once

#include <span>

#include "core/events/notifier_operation.h"
#include "geometry/primitives.h"

namespace zav {

inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// The radii of WGS 84. Cached tiles and saved shifts depend on the second being rounded.
inline constexpr double kWgs84RadiusA = 6378137;
inline constexpr double kWgs84RadiusB = 6356752;

struct GeodesicLine {
  double distance = 0;
  double start_azimuth = 0;
  double finish_azimuth = 0;  // From the finish back towards the start.
};

class TDatum final : public IInterface {
 public:
  // The code is 0 for a datum known only by its radii.
  TDatum(int32_t epsg, double radius_a, double radius_b) : epsg_(epsg), a_(radius_a), b_(radius_b) {}

  int32_t GetEPSG() const { return epsg_; }
  double GetSpheroidRadiusA() const { return a_; }
  double GetSpheroidRadiusB() const { return b_; }
  bool IsSameDatum(const Ref<TDatum>& other) const {
    return other == this || (other && epsg_ != 0 && epsg_ == other->epsg_);
  }

  // Both raise for nearly antipodal points, and give 0 for an empty one.
  double CalcDist(TDoublePoint start, TDoublePoint finish) const {
    return CalcDistWithAzimuths(start, finish).distance;
  }
  GeodesicLine CalcDistWithAzimuths(TDoublePoint start, TDoublePoint finish) const;
  // The longitude is not wrapped. Arguments that are not finite give an empty point, but a NaN distance the start.
  TDoublePoint CalcFinishPosition(TDoublePoint start, double azimuth, double distance) const;
  // Of a simple polygon on the sphere of radius A, in square metres; NaN when the operation was cancelled.
  double CalcPolygonArea(std::span<const TDoublePoint> points, const Ref<INotifierOperation>& cancel_notifier = nullptr,
                         int32_t operation_id = 0) const;

 private:
  const int32_t epsg_;
  const double a_;
  const double b_;
};

using IDatum = TDatum;

}  // namespace zav
