// Turns a map's description of its projection into a converter. The well-known converters and datums are shared, so
// they also compare equal by identity. Immutable, and so safe from any thread.
#pragma once

#include "config/config_data_provider.h"
#include "core/lists/string_keyed_list.h"
#include "geometry/coord_converter.h"

namespace zav {

class TCoordConverterFactorySimple final : public IInterface {
 public:
  TCoordConverterFactorySimple();

  // By "EPSG", or when that is not one of ours by "projection", "sradiusa" and "sradiusb". Nil gives EPSG 3785.
  // Raises for an unknown projection and for an ellipsoid that cannot exist.
  Ref<ICoordConverter> GetCoordConverterByConfig(const Ref<IConfigDataProvider>& config) const;
  // Raises unless the code is 3785, 3395, 4326 or 53004.
  Ref<ICoordConverter> GetCoordConverterByCode(int32_t epsg, int32_t tile_split_code = kQuadTileSplit) const;

  // Nil unless the code is 6055, 6326 or 53004.
  Ref<IDatum> GetByCode(int32_t epsg) const;
  // Radii match within a metre.
  Ref<IDatum> GetByRadius(double radius_a, double radius_b) const;

 private:
  Ref<ICoordConverter> Find(int32_t epsg) const;

  const Ref<IDatum> sphere_ = MakeRef<TDatum>(6055, kWgs84RadiusA, kWgs84RadiusA);
  const Ref<IDatum> ellipsoid_ = MakeRef<TDatum>(6326, kWgs84RadiusA, kWgs84RadiusB);
  const Ref<IDatum> mean_sphere_ = MakeRef<TDatum>(53004, 6371000, 6371000);
  const Ref<ICoordConverter> converters_[4];
};

using ICoordConverterFactory = TCoordConverterFactorySimple;
using IDatumFactory = TCoordConverterFactorySimple;

// The standard projections with their captions, for a chooser.
class TCoordConverterListStaticSimple final : public TSimpleStringInterfacedList<ICoordConverter> {
 public:
  explicit TCoordConverterListStaticSimple(const Ref<ICoordConverterFactory>& factory);

  int Count() const { return GetCount(); }
  const Ref<ICoordConverter>& Get(int index) const { return GetItem(index); }
  const std::string& GetCaption(int index) const { return GetName(index); }
};

using ICoordConverterList = TCoordConverterListStaticSimple;

}  // namespace zav
