// The three projections of maps. Make them through the converter factory.
#pragma once

#include "geometry/coord_converter.h"

namespace zav {

class TCoordConverterMercatorOnEllipsoid : public TCoordConverterBasic {
 public:
  TCoordConverterMercatorOnEllipsoid(const Ref<IDatum>& datum, int32_t epsg, TCellSizeUnits units);

 protected:
  TDoublePoint LonLat2RelativeInternal(TDoublePoint p) const override;
  TDoublePoint Relative2LonLatInternal(TDoublePoint p) const override;
  TDoublePoint LonLat2MetrInternal(TDoublePoint p) const final;
  TDoublePoint Metr2LonLatInternal(TDoublePoint p) const final;

  double eccentricity_;

 private:
  // Between a latitude in degrees and its northing in radii.
  double Northing(double latitude) const;
  double Latitude(double northing) const;
};

// The datum's radii must differ by less than a metre.
class TCoordConverterMercatorOnSphere final : public TCoordConverterMercatorOnEllipsoid {
 public:
  TCoordConverterMercatorOnSphere(const Ref<IDatum>& datum, int32_t epsg, TCellSizeUnits units);
};

// A square of 360 degrees a side, so the poles lie at a quarter and three quarters of its height. Its metres are those
// of the ellipsoidal Mercator; cached tiles and saved shifts depend on both.
class TCoordConverterSimpleLonLat final : public TCoordConverterMercatorOnEllipsoid {
 public:
  using TCoordConverterMercatorOnEllipsoid::TCoordConverterMercatorOnEllipsoid;

 private:
  TDoublePoint LonLat2RelativeInternal(TDoublePoint p) const override { return {p.X / 360 + 0.5, 0.5 - p.Y / 360}; }
  TDoublePoint Relative2LonLatInternal(TDoublePoint p) const override { return {(p.X - 0.5) * 360, (0.5 - p.Y) * 360}; }
};

}  // namespace zav
