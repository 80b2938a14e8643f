// Draws the satellites in view: a plot of the sky with north at the top, and below it a bar for each signal.
#pragma once

#include "gps/position.h"
#include "imaging/bitmap32.h"

namespace zav {

// Serves one thread.
class TSatellitesInViewMapDrawSimple final : public IInterface {
 public:
  // Fills the whole bitmap. With nil satellites it draws the grid, and as many empty bars as the last time.
  void Draw(TBitmap32& bitmap, const Ref<IGPSSatellitesInView>& satellites);

 private:
  int bar_count_ = 12;
};

using ISatellitesInViewMapDraw = TSatellitesInViewMapDrawSimple;

}  // namespace zav
