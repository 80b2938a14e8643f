#include "vector/items/vector_data_list.h"

namespace zav {
namespace {

template <class List>
void CheckSideList(Ref<List>& list, int item_count) {
  const int count = list ? list->GetCount() : 0;
  if (count == 0 || count < item_count) list = nullptr;
  Assert(count == 0 || count >= item_count);
}

}  // namespace

Ref<TVectorDataItemList> TVectorDataItemList::CreateWithItem(Ref<IVectorDataItemSimple> item) {
  auto list = MakeRef<TVectorDataItemList>(1);
  list->Add(std::move(item));
  return list;
}

void TVectorDataExtendedList::CreateAppearanceList() {
  if (!appearances_) appearances_ = MakeRef<AppearanceList>();
}

void TVectorDataExtendedList::CreateParamsList() {
  if (!params_) params_ = MakeRef<ParamsList>();
}

void TVectorDataExtendedList::CheckSideLists() {
  CheckSideList(appearances_, GetCount());
  CheckSideList(params_, GetCount());
}

}  // namespace zav
