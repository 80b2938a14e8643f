#include "vector/last_selection_info.h"

namespace zav {

std::optional<TLastSelectionInfo::Selection> TLastSelectionInfo::GetPolygon() const {
  ConfigReadLock lock(*this);
  return selection_ && selection_->polygon && selection_->polygon->GetCount() > 0 ? selection_ : std::nullopt;
}

void TLastSelectionInfo::SetPolygon(Ref<ILonLatPolygon> polygon, Zoom zoom) {
  Change([&] {
    selection_ = Selection{std::move(polygon), zoom};
    SetChanged();
  });
}

void TLastSelectionInfo::RestorePolygon(Ref<ILonLatPolygon> polygon, Zoom zoom) {
  Change([&] {
    if (!selection_) SetPolygon(std::move(polygon), zoom);
  });
}

}  // namespace zav
