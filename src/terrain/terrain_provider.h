// A source of elevations.
#pragma once

#include "core/events/notifier.h"
#include "core/point.h"

namespace zav {

inline constexpr float kNoElevation = -32768;

class ITerrainProvider : public virtual IInterface {
 public:
  // In metres, or kNoElevation.
  virtual float GetPointElevation(TDoublePoint lon_lat, Zoom zoom) = 0;
  virtual bool GetAvailable() const = 0;
  // Nil when the availability never changes.
  virtual Ref<INotifier> GetStateChangeNotifier() const = 0;
};

}  // namespace zav
