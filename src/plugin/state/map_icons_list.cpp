#include "plugin/state/map_icons_list.h"

#include "imaging/resampling/stretch_transfer.h"
#include "maps/map_type.h"

namespace zav {

void TMapTypeIconsList::Add(const TGUID& guid, const Ref<IBitmap32Static>& icon) {
  if (numbers_->IsExists(guid)) return;
  images_.push_back(icon->GetSize() == icon_size_
                        ? icon
                        : ResizeBitmap(*icon, icon_size_, TLinearResampler(), MakeRef<TBitmap32StaticFactorySimple>()));
  numbers_->Add(guid, static_cast<int>(images_.size()));
}

Ref<IMapTypeIconsList> BuildMapIcons(const IMapTypeSet& maps) {
  auto icons = MakeRef<TMapTypeIconsList>(TPoint{18, 18});
  for (const TGUID& guid : maps.GetIterator()) {
    icons->Add(guid, maps.GetMapTypeByGUID(guid)->GetGUIConfig()->GetSmallIcon());
  }
  return icons;
}

}  // namespace zav
