// Converters between geographic coordinates and any projection that the PROJ library knows. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "core/point.h"
#include "core/synchronizer.h"

namespace zav {

// Longitude and latitude are in degrees, on the projection's own datum. Where PROJ fails, both coordinates are
// infinite.
class IProjConverter : public virtual IInterface {
 public:
  virtual TDoublePoint LonLat2XY(TDoublePoint lon_lat) const = 0;
  virtual TDoublePoint XY2LonLat(TDoublePoint xy) const = 0;
};

class TProjDLLHolder;

// Tries once, at the first request, to load the library, which then stays while the factory or a converter lives. Every
// answer is nil when the library is missing or rejects the definition.
class TProjConverterFactory final : public IInterface {
 public:
  explicit TProjConverterFactory(std::string library_name = "proj.dll");
  ~TProjConverterFactory() override;

  // Knows the Gauss-Kruger zones 2463 to 2522, the UTM zones 32601 to 32660, and 3395, 3785, 4269, 4326 and 53004.
  Ref<IProjConverter> GetByEPSG(int32_t epsg);
  // A "+proj=" definition, or "EPSG:" and one of the codes above.
  Ref<IProjConverter> GetByInitString(std::string_view text);

 private:
  Ref<IProjConverter> Build(const std::string& definition);
  Ref<TProjDLLHolder> Holder();

  const std::string library_name_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  bool load_tried_ = false;
  Ref<TProjDLLHolder> holder_;
};

using IProjConverterFactory = TProjConverterFactory;

}  // namespace zav
