// What a reader returns: its items in reading order. One thread fills a list; once returned it is only read.
#pragma once

#include "core/lists/interface_list.h"
#include "vector/items/mark_appearance.h"
#include "vector/items/mark_attributes.h"
#include "vector/items/vector_data_item.h"

namespace zav {

class TVectorDataItemList : public TSimpleInterfaceList<IVectorDataItemSimple> {
 public:
  using TSimpleInterfaceList::TSimpleInterfaceList;

  static Ref<TVectorDataItemList> CreateWithItem(Ref<IVectorDataItemSimple> item);

  bool HasItems() const { return GetCount() > 0; }
};

// Adds two side lists. Each is nil or has one entry, which may be nil, for each item.
class TVectorDataExtendedList final : public TVectorDataItemList {
 public:
  using AppearanceList = ISimpleInterfaceList<IMarkAppearance>;
  using ParamsList = ISimpleInterfaceList<IMarkParams>;

  using TVectorDataItemList::TVectorDataItemList;

  const Ref<AppearanceList>& GetAppearanceList() const { return appearances_; }
  const Ref<ParamsList>& GetParamsList() const { return params_; }

  // These keep a list that exists.
  void CreateAppearanceList();
  void CreateParamsList();
  void DropAppearanceList() { appearances_ = nullptr; }
  void DropParamsList() { params_ = nullptr; }

  // For a complete result. Drops a side list that stayed empty; drops one that is too short, and then raises.
  void CheckSideLists();

 private:
  Ref<AppearanceList> appearances_;
  Ref<ParamsList> params_;
};

using IVectorDataItemList = TVectorDataItemList;
using IVectorDataExtendedList = TVectorDataExtendedList;
using IVectorDataExtendedListInternal = TVectorDataExtendedList;

}  // namespace zav
