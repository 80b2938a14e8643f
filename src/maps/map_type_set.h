// Sets of maps by GUID.
#pragma once

#include <vector>

#include "core/events/notifier.h"
#include "core/lists/sorted_set.h"
#include "maps/map_type.h"

namespace zav {

// Immutable, and so safe from any thread. Every look-up gives nil for what is absent.
class TMapTypeSet final : public IInterface {
 public:
  explicit TMapTypeSet(const std::vector<Ref<IMapType>>& maps = {});

  // Whether both hold the same GUIDs.
  bool IsEqual(const Ref<TMapTypeSet>& other) const;
  Ref<IMapType> GetMapTypeByGUID(const TGUID& guid) const { return maps_->GetByGUID(guid); }
  Ref<IMapType> GetMapTypeByAttachmentsGUID(const TGUID& guid) const;
  // In ascending order.
  TGUIDListEnum GetIterator() const { return maps_->GetGUIDEnum(); }
  int GetCount() const { return maps_->GetCount(); }

 private:
  const Ref<IGUIDInterfaceSet<IMapType>> maps_ = MakeRef<TGUIDInterfaceSet<IMapType>>();
};

using IMapTypeSet = TMapTypeSet;

// Safe from any thread.
class TMapTypeSetChangeableSimple final : public TChangeableBase {
 public:
  Ref<IMapTypeSet> GetStatic() const;
  // Nil stands for an empty set. Nothing is announced.
  void SetStatic(Ref<IMapTypeSet> set);

 private:
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  Ref<IMapTypeSet> set_ = MakeRef<TMapTypeSet>();
};

using IMapTypeSetChangeable = TMapTypeSetChangeableSimple;

}  // namespace zav
