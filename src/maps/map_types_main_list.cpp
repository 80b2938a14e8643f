/*
 * Turns map packages into maps, splits them into base maps and layers, and gives the menu a
 * gapless numbering. LoadMaps works on local lists until both checks have passed, so a load that
 * fails them leaves the members untouched. After that the order is fixed: BuildSets fills the full
 * set, the GUI list is made from it, and NumberMenu needs both.
 */
#include "maps/map_types_main_list.h"

#include <algorithm>

#include "config/languages/translation.h"
#include "platform/desktop.h"

namespace zav {
namespace {

bool IsLayerPackage(const Ref<IZmpInfo>& package) { return package->GetAbilities()->GetIsLayer(); }
bool IsLayer(const Ref<IMapType>& map) { return map->GetAbilitiesConfig()->GetIsLayer(); }

template <class Item>
void RequireBaseMap(const std::vector<Item>& items, bool (*is_layer)(const Item&)) {
  // This test comes first because all_of is true for an empty list, which would then raise the
  // wrong error.
  if (items.empty()) throw EMapTypesNoMaps(Translate("Unable to load map(s)! Aborting..."));
  if (std::ranges::all_of(items, is_layer))
    throw Exception(Translate("You need at least one MAP among your ZMP files"));
}

}  // namespace

TMapTypesMainList::TMapTypesMainList(Ref<IZmpInfoSet> packages, Ref<IInternalPerformanceCounterList> counters)
    : packages_(std::move(packages)), counters_(std::move(counters)) {}

void TMapTypesMainList::LoadMaps(const MapServices& services, const IConfigDataProvider& maps_ini) {
  std::vector<Ref<IZmpInfo>> packages;
  for (const TGUID& guid : packages_->GetIterator()) packages.push_back(packages_->GetZmpByGUID(guid));
  RequireBaseMap(packages, IsLayerPackage);

  std::vector<Ref<IMapType>> maps;
  for (const Ref<IZmpInfo>& package : packages) {
    // The try block is inside the loop, so one bad package costs only its own map.
    try {
      const auto section = maps_ini.GetSubItem(GUIDToString(package->GetGUID()));
      maps.push_back(MakeRef<TMapType>(services, *counters_, package, section));
    } catch (const std::exception& error) {
      platform::CurrentDesktop().ShowMessage(error.what(), "");
    }
  }
  // Checked again, since the failures above may have left nothing, or only layers.
  RequireBaseMap(maps, IsLayer);

  BuildSets(maps);
  gui_list_ = MakeRef<TMapTypeGUIConfigList>(services.languages, all_);
  NumberMenu();
}

void TMapTypesMainList::BuildSets(const std::vector<Ref<IMapType>>& maps) {
  std::vector<Ref<IMapType>> base_maps;
  std::vector<Ref<IMapType>> layers;
  for (const Ref<IMapType>& map : maps) (IsLayer(map) ? layers : base_maps).push_back(map);
  all_ = MakeRef<TMapTypeSet>(maps);
  base_maps_ = MakeRef<TMapTypeSet>(base_maps);
  layers_ = MakeRef<TMapTypeSet>(layers);
  changeable_->SetStatic(all_);
}

void TMapTypesMainList::NumberMenu() {
  // The order is taken before the first index is set, so the loop walks a fixed list. Indexes 5,
  // 5, 9 become 1, 2, 3, which also settles ties.
  const Ref<IGUIDListStatic> order = gui_list_->GetOrderedMapGUIDList();
  gui_list_->Change([&] {
    int32_t number = 0;
    for (const TGUID& guid : *order) all_->GetMapTypeByGUID(guid)->GetGUIConfig()->SortIndex.Set(++number);
  });
}

}  // namespace zav
