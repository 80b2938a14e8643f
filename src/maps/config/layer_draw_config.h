// Where one map lies among the layers.
#pragma once

#include "config/announce_every_read.h"
#include "maps/config/map_setting.h"

namespace zav {

class TLayerDrawConfig final : public AnnounceEveryRead<> {
 public:
  explicit TLayerDrawConfig(int32_t package_z_order) : LayerZOrder(*this, "LayerZOrder", package_z_order) {}

  MapSetting<int32_t> LayerZOrder;
};

using ILayerDrawConfig = TLayerDrawConfig;

}  // namespace zav
