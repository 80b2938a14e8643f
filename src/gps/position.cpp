/*
 * Holds the satellites of the GP and GL systems as they were when the object was built. The
 * constructor copies the references, so later changes to a module's working lists do not show
 * here. Queries choose a list by talker and add from fix_ whether a satellite was used.
 */
#include "gps/position.h"

#include <algorithm>

#include "core/text/text.h"

namespace zav {
namespace {

std::vector<Ref<IGPSSatelliteInfo>> FirstItems(const IGPSSatelliteInfoList* list) {
  if (!list) return {};
  return {list->begin(), list->begin() + std::min(list->GetCount(), kMaxSatellites)};
}

}  // namespace

void TGPSSatelliteInfoList::SetItem(int index, Ref<IGPSSatelliteInfo> item) {
  if (index < 0) return;
  if (index >= GetCount()) SetCount(index + 1);
  items_[index] = std::move(item);
}

TGPSSatellitesInView::TGPSSatellitesInView(const IGPSSatelliteInfoList* gp, const IGPSSatelliteInfoList* gl)
    : lists_{FirstItems(gp), FirstItems(gl)} {}

int TGPSSatellitesInView::GetCountForAllTalkerIDs(bool only_in_fix) const {
  // The two counts have different sources: the first comes from the fix, not from the lists.
  return only_in_fix ? fix_.CountSatellites() : GetCount("GP") + GetCount("GL");
}

Ref<IGPSSatelliteInfo> TGPSSatellitesInView::GetItem(int index, std::string_view talker) const {
  const auto& list = lists_[TalkerIndex(talker)];
  // Tested before the index, so an empty list gives nil for whatever index is asked.
  if (list.empty()) return nullptr;
  list_rules::CheckIndex<ESimpleInterfaceListError>(index, list.size());
  return list[index];
}

auto TGPSSatellitesInView::GetAllSatelliteParams(int index, std::string_view talker) const
    -> std::optional<SatelliteParams> {
  const Ref<IGPSSatelliteInfo> item = GetItem(index, talker);
  if (!item) return std::nullopt;
  const TGPSSatelliteBaseParams& base = item->GetBaseParams();
  return SatelliteParams{base, item->GetSkyParams(), fix_.Of(talker).Contains(base.PRN)};
}

// With both lists filled the calls give "GP", then "GL", then false. When it returns false, talker
// keeps its value.
bool TGPSSatellitesInView::EnumerateTalkerID(std::string& talker) const {
  if (!talker.empty() && !SameText(talker, "GP")) return false;
  const char* next = talker.empty() && GetCount("GP") > 0 ? "GP" : "GL";
  if (GetCount(next) == 0) return false;
  talker = next;
  return true;
}

}  // namespace zav
