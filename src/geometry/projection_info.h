// A coordinate converter fixed at one zoom: what every quantity in map pixels is relative to. Safe from any thread.
#pragma once

#include <array>
#include <map>

#include "core/synchronizer.h"
#include "geometry/coord_converter.h"

namespace zav {

class TProjectionInfo final : public IInterface {
 public:
  TProjectionInfo(Ref<ICoordConverter> converter, Zoom zoom) : converter_(std::move(converter)), zoom_(zoom) {}

  Zoom GetZoom() const { return zoom_; }
  const Ref<ICoordConverter>& GetGeoConverter() const { return converter_; }
  bool GetIsSameProjectionInfo(const Ref<TProjectionInfo>& other) const {
    return other && zoom_ == other->zoom_ && converter_->IsSameConverter(other->converter_);
  }

 private:
  const Ref<ICoordConverter> converter_;
  const Zoom zoom_;
};

using IProjectionInfo = TProjectionInfo;

// Hands out one shared object for each converter object and zoom.
class TProjectionInfoFactory final : public IInterface {
 public:
  explicit TProjectionInfoFactory(Ref<IReadWriteSync> lock = MakeSyncSRWOrCS()) : lock_(std::move(lock)) {}

  // Nil for a zoom above the converter's last.
  Ref<IProjectionInfo> GetByConverterAndZoom(const Ref<ICoordConverter>& converter, Zoom zoom);

 private:
  const Ref<IReadWriteSync> lock_;
  // The values keep the keys alive, so an address is never reused.
  std::map<const ICoordConverter*, std::array<Ref<IProjectionInfo>, kMaxZoom + 1>> known_;
};

using IProjectionInfoFactory = TProjectionInfoFactory;

}  // namespace zav
