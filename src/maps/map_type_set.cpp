/*
 * Looks up maps by GUID in a fixed set, and lets a holder exchange one such set for another under
 * a lock.
 */
#include "maps/map_type_set.h"

#include <algorithm>

namespace zav {

TMapTypeSet::TMapTypeSet(const std::vector<Ref<IMapType>>& maps) {
  // A nil map is entered under the empty GUID.
  for (const Ref<IMapType>& map : maps) maps_->Add(map ? map->GetGUID() : TGUID{}, map);
}

bool TMapTypeSet::IsEqual(const Ref<TMapTypeSet>& other) const {
  // Comparing in step is enough, because both sides list their GUIDs in ascending order.
  return other && std::ranges::equal(GetIterator(), other->GetIterator());
}

Ref<IMapType> TMapTypeSet::GetMapTypeByAttachmentsGUID(const TGUID& guid) const {
  for (const auto& entry : *maps_) {
    const Ref<IMapAttachmentsInfo>& attachments = entry.item->GetZmp()->GetMapAttachmentsInfo();
    if (attachments && attachments->GetGUID() == guid) return entry.item;
  }
  return nullptr;
}

Ref<IMapTypeSet> TMapTypeSetChangeableSimple::GetStatic() const {
  ReadLock lock(lock_);
  return set_;
}

void TMapTypeSetChangeableSimple::SetStatic(Ref<IMapTypeSet> set) {
  if (!set) set = MakeRef<TMapTypeSet>();
  WriteLock lock(lock_);
  // After the swap the parameter holds the old set, which is let go only after the lock is
  // released.
  std::swap(set_, set);
}

}  // namespace zav
