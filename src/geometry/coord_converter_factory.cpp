/*
 * Supplies map projections and datums, either by EPSG code or from a map's settings. Four
 * converters are built once and shared; settings that match none of them get a new converter with
 * code 0. Settings are tried by code first, then by projection number and radii. The list at the
 * end offers three of the shared converters under display names.
 */
#include "geometry/coord_converter_factory.h"

#include "core/text/format.h"
#include "geometry/projections.h"

namespace zav {
namespace {

// These numbers are the values of "projection" in a map's settings, so changing one would change
// how existing maps are read.
enum Projection : uint8_t { kSphere = 1, kEllipsoid = 2, kLonLat = 3 };

[[noreturn]] void RaiseProjectionError(int32_t number) {
  throw Exception(Format("Error in projection \"%0:s\" of the map", std::to_string(number)));
}

// Both radii must differ by less than 1: a difference of 0.9 still matches, 1 does not.
bool HasRadii(const IDatum& datum, double a, double b) {
  return std::abs(datum.GetSpheroidRadiusA() - a) < 1 && std::abs(datum.GetSpheroidRadiusB() - b) < 1;
}

}  // namespace

// The datums must be declared ahead of converters_ in the class, as members are initialised in
// order of declaration and this list uses them.
TCoordConverterFactorySimple::TCoordConverterFactorySimple()
    : converters_{MakeRef<TCoordConverterMercatorOnSphere>(sphere_, 3785, TCellSizeUnits::kMetres),
                  MakeRef<TCoordConverterMercatorOnEllipsoid>(ellipsoid_, 3395, TCellSizeUnits::kMetres),
                  MakeRef<TCoordConverterSimpleLonLat>(ellipsoid_, 4326, TCellSizeUnits::kDegrees),
                  MakeRef<TCoordConverterMercatorOnSphere>(mean_sphere_, 53004, TCellSizeUnits::kMetres)} {}

// Returns nil for an unknown code. No entry has code 0, so settings without "EPSG" fall through to
// the radii.
Ref<ICoordConverter> TCoordConverterFactorySimple::Find(int32_t epsg) const {
  for (const auto& converter : converters_) {
    if (converter->GetProjectionEPSG() == epsg) return converter;
  }
  return nullptr;
}

Ref<ICoordConverter> TCoordConverterFactorySimple::GetCoordConverterByCode(int32_t epsg,
                                                                           int32_t tile_split_code) const {
  if (tile_split_code != kQuadTileSplit) throw Exception("Неизвестный тип разделения карты на тайлы");
  if (auto converter = Find(epsg)) return converter;
  RaiseProjectionError(epsg);
}

// A known code wins, and the projection number and radii are then not read. Without settings the
// result is the converter for 3785.
Ref<ICoordConverter> TCoordConverterFactorySimple::GetCoordConverterByConfig(
    const Ref<IConfigDataProvider>& config) const {
  if (!config) return Find(3785);
  const int32_t epsg = config->ReadInteger("EPSG", 0);
  if (auto converter = Find(epsg)) return converter;

  const auto projection = static_cast<uint8_t>(config->ReadInteger("projection", kSphere));
  const double a = config->ReadFloat("sradiusa", kWgs84RadiusA);
  // A sphere ignores "sradiusb"; the other projections fall back to the first radius.
  const double b = projection == kSphere ? a : config->ReadFloat("sradiusb", a);
  const Ref<IDatum> datum = GetByRadius(a, b);
  constexpr auto kUnknown = TCellSizeUnits::kUnknown;
  if (projection == kSphere) {
    // Comparing references is enough, because GetByRadius returns the shared datum when the radii
    // match.
    if (datum == sphere_) return Find(3785);
    // GetByRadius does not look at the mean sphere, so it is matched here, and only if no code was
    // given. With an unknown code the same radii get a new converter.
    if (epsg == 0 && HasRadii(*mean_sphere_, a, b)) return Find(53004);
    // Code 0 makes IsSameConverter true only for this very object, so two converters made from
    // equal radii count as different.
    return MakeRef<TCoordConverterMercatorOnSphere>(datum, 0, kUnknown);
  }
  if (projection == kEllipsoid && datum->GetSpheroidRadiusB() <= datum->GetSpheroidRadiusA() && b > 0) {
    if (datum == ellipsoid_) return Find(3395);
    return MakeRef<TCoordConverterMercatorOnEllipsoid>(datum, 0, kUnknown);
  }
  // Also reached by an ellipsoid with a second radius that is not positive or exceeds the first;
  // the error then names projection 2.
  if (projection != kLonLat) RaiseProjectionError(projection);
  if (datum == ellipsoid_) return Find(4326);
  return MakeRef<TCoordConverterSimpleLonLat>(datum, 0, kUnknown);
}

Ref<IDatum> TCoordConverterFactorySimple::GetByCode(int32_t epsg) const {
  for (const auto& datum : {sphere_, ellipsoid_, mean_sphere_}) {
    if (datum->GetEPSG() == epsg) return datum;
  }
  return nullptr;
}

// Unmatched radii get a new datum with code 0 at each call.
Ref<IDatum> TCoordConverterFactorySimple::GetByRadius(double radius_a, double radius_b) const {
  for (const auto& datum : {sphere_, ellipsoid_}) {
    if (HasRadii(*datum, radius_a, radius_b)) return datum;
  }
  return MakeRef<TDatum>(0, radius_a, radius_b);
}

// The factory must know all three codes, as an unknown one raises. The converter for 53004 is not
// listed.
TCoordConverterListStaticSimple::TCoordConverterListStaticSimple(const Ref<ICoordConverterFactory>& factory) {
  Add(factory->GetCoordConverterByCode(3785), "Google projection");
  Add(factory->GetCoordConverterByCode(3395), "Yandex projection");
  Add(factory->GetCoordConverterByCode(4326), "LonLat projection");
}

}  // namespace zav
