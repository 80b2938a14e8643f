/*
 * Looks for the shared object under a read lock and makes a missing one under the write lock.
 */
#include "geometry/projection_info.h"

#include "core/exception.h"

namespace zav {

Ref<IProjectionInfo> TProjectionInfoFactory::GetByConverterAndZoom(const Ref<ICoordConverter>& converter, Zoom zoom) {
  Assert(converter);
  if (zoom > converter->GetMaxZoom()) return nullptr;
  {
    ReadLock lock(lock_);
    const auto found = known_.find(converter.get());
    if (found != known_.end() && found->second[zoom]) return found->second[zoom];
  }
  WriteLock lock(lock_);
  // Another thread may have filled this slot between the two locks, so it is checked again.
  Ref<IProjectionInfo>& info = known_[converter.get()][zoom];
  if (!info) info = MakeRef<TProjectionInfo>(converter, zoom);
  return info;
}

}  // namespace zav
