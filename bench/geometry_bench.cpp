/*
 * Counts the heap allocations of coordinate conversions under three EPSG codes. For each code the
 * converter and the view are built first, and only the conversions run inside the count.
 */
#include "geometry/coord_converter_factory.h"
#include "geometry/local_coord_converter_factory.h"
#include "support/bars.h"

namespace zav {
namespace {

double AllocationsOfConversions() {
  const auto converters = MakeRef<TCoordConverterFactorySimple>();
  const auto views = MakeRef<TLocalCoordConverterFactorySimpe>(MakeRef<TProjectionInfoFactory>());
  // Summed over the three codes, so a single allocation under one of them is enough to miss the
  // bar of 0.
  double allocations = 0;
  for (const int32_t epsg : {3785, 3395, 4326}) {
    const auto geo = converters->GetCoordConverterByCode(epsg);
    const auto view = views->CreateForTile({619, 320}, 10, geo);
    allocations += bench::CountAllocations([&] {
      TDoubleRect rect = geo->TilePos2LonLatRect({619, 320}, 10);
      geo->CheckLonLatRect(rect);
      benchmark::DoNotOptimize(view->LonLatRect2LocalRectFloat(rect));
      benchmark::DoNotOptimize(geo->PixelRect2TileRect(view->GetRectInMapPixel(), 10));
      benchmark::DoNotOptimize(geo->Metr2LonLat(geo->LonLat2Metr(view->GetCenterLonLat())));
    });
  }
  return allocations;
}

FIGURE("allocations of coordinate conversions", AllocationsOfConversions, 0);

}  // namespace
}  // namespace zav
