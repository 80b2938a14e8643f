// The maps' small icons at one size, in an image list.
#pragma once

#include <vector>

#include "core/lists/sorted_set.h"
#include "imaging/bitmap32_static.h"
#include "maps/map_type_set.h"

namespace zav {

class TMapTypeIconsList final : public IInterface {
 public:
  explicit TMapTypeIconsList(TPoint icon_size) : icon_size_(icon_size) {}

  // A GUID keeps its first icon.
  void Add(const TGUID& guid, const Ref<IBitmap32Static>& icon);

  const std::vector<Ref<IBitmap32Static>>& GetImageList() const { return images_; }
  // -1 when absent.
  int GetIconIndexByGUID(const TGUID& guid) const { return numbers_->GetByGUID(guid) - 1; }
  TGUIDListEnum GetIterator() const { return numbers_->GetGUIDEnum(); }

 private:
  const TPoint icon_size_;
  std::vector<Ref<IBitmap32Static>> images_;
  const Ref<TGUIDObjectSet<int>> numbers_ = MakeRef<TGUIDObjectSet<int>>();  // From 1, since 0 stands for none.
};

using IMapTypeIconsList = TMapTypeIconsList;

// At 18 x 18 pixels.
Ref<IMapTypeIconsList> BuildMapIcons(const IMapTypeSet& maps);

}  // namespace zav
