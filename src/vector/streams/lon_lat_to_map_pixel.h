// A stream of geographic points as map pixels of one zoom.
#pragma once

#include "geometry/coord_converter.h"
#include "geometry/primitives.h"
#include "vector/streams/enum_double_point.h"

namespace zav {

// Points outside the converter's range are moved to its edge. Breaks pass through.
class TEnumDoublePointLonLatToMapPixel final : public IEnumProjectedPoint {
 public:
  TEnumDoublePointLonLatToMapPixel(Zoom zoom, Ref<ICoordConverter> converter, Ref<IEnumLonLatPoint> source)
      : source_(std::move(source)), zoom_(zoom), converter_(std::move(converter)) {}

  std::optional<TDoublePoint> Next() override {
    std::optional<TDoublePoint> point = source_->Next();
    if (!point || PointIsEmpty(*point)) return point;
    converter_->CheckLonLatPos(*point);
    return converter_->LonLat2PixelPosFloat(*point, zoom_);
  }

 private:
  const Ref<IEnumLonLatPoint> source_;
  const Zoom zoom_;
  const Ref<ICoordConverter> converter_;
};

}  // namespace zav
