// Makes local converters, and the views that follow from panning, zooming or changing the projection. A change that
// changes nothing returns its source. Safe from any thread.
#pragma once

#include "geometry/local_coord_converter.h"

namespace zav {

class TLocalCoordConverterFactorySimpe final : public IInterface {
 public:
  using View = Ref<ILocalCoordConverter>;
  using Geo = Ref<ICoordConverter>;

  explicit TLocalCoordConverterFactorySimpe(Ref<IProjectionInfoFactory> projections)
      : projections_(std::move(projections)) {}

  // Keeps the centre inside the world. A scale that is nearly 1 becomes 1, and then a nearly whole offset whole.
  View CreateConverter(const TRect& local_rect, Zoom zoom, const Geo& geo, double scale, TDoublePoint zero) const;
  // Moves nothing; raises for a zoom above the converter's last.
  View CreateConverterNoScale(const TRect& local_rect, Zoom zoom, const Geo& geo, TPoint zero) const;

  View ChangeCenterLonLat(const View& source, TDoublePoint lon_lat) const;
  View ChangeCenterLonLatAndZoom(const View& source, Zoom zoom, TDoublePoint lon_lat) const;
  View ChangeByLocalDelta(const View& source, TDoublePoint delta) const;
  View ChangeCenterToLocalPoint(const View& source, TPoint point) const;
  // What lies under `point`, or under the centre, stays there.
  View ChangeZoomWithFreezeAtVisualPoint(const View& source, Zoom zoom, TPoint point) const;
  View ChangeZoomWithFreezeAtCenter(const View& source, Zoom zoom) const;
  // `geo` may be nil.
  View ChangeConverter(const View& source, const Geo& geo) const;

  // These cover whole tiles at scale 1.
  View CreateForTile(TPoint tile, Zoom zoom, const Geo& geo) const;
  View CreateBySourceWithStableTileRect(const View& source) const;
  View CreateBySourceWithStableTileRectAndOtherGeo(const View& source, const Geo& geo) const;

 private:
  // A view like `source` that has `map_pixel` under `local`.
  View Pin(const View& source, Zoom zoom, const Geo& geo, TDoublePoint map_pixel, TDoublePoint local) const;
  View Recenter(const View& source, TDoublePoint map_pixel) const;
  View Rezoom(const View& source, Zoom zoom, TDoublePoint map_pixel) const;
  View Cover(const TRect& pixels, Zoom zoom, const Geo& geo) const;

  const Ref<IProjectionInfoFactory> projections_;
};

using ILocalCoordConverterFactorySimpe = TLocalCoordConverterFactorySimpe;

}  // namespace zav
