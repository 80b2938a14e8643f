// The polygon that the user selected last, with the zoom at which that was done. No part of the stored settings.
#pragma once

#include <optional>

#include "config/config_data_element.h"
#include "vector/lines/line_set.h"

namespace zav {

class TLastSelectionInfo final : public TConfigDataElementBaseEmptySaveLoad {
 public:
  struct Selection {
    Ref<ILonLatPolygon> polygon;
    Zoom zoom = 0;
  };

  // Nothing unless the polygon has a ring.
  std::optional<Selection> GetPolygon() const;
  // Always announces a change. `polygon` may be nil.
  void SetPolygon(Ref<ILonLatPolygon> polygon, Zoom zoom);
  // For the selection of an earlier session: does nothing once SetPolygon has been called.
  void RestorePolygon(Ref<ILonLatPolygon> polygon, Zoom zoom);

 private:
  std::optional<Selection> selection_;
};

using ILastSelectionInfo = TLastSelectionInfo;

}  // namespace zav
