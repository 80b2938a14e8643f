/*
 * Builds the menu order and the hot-key table from the GUI settings of the maps in a set. MapMenu
 * makes the two together, and the config list hands them out through GetStatic. The order keeps
 * only GUIDs, not the indexes they were sorted by, so a changed index shows only in a newly built
 * MapMenu.
 */
#include "maps/map_type_gui_config_list.h"

#include <span>

namespace zav {
namespace {

struct MenuEntry {
  int32_t sort_index;
  TGUID guid;
};

// A quick sort of our own, because the order in which it leaves equal indexes is the order that users know.
void SortEntries(std::span<MenuEntry> entries) {
  while (entries.size() > 1) {
    ptrdiff_t left = 0;
    ptrdiff_t right = std::ssize(entries) - 1;
    const int32_t pivot = entries[right / 2].sort_index;
    while (left <= right) {
      while (entries[left].sort_index < pivot) ++left;
      while (pivot < entries[right].sort_index) --right;
      // Entries equal to the pivot are swapped too, so two entries that both have index 5 change
      // places.
      if (left <= right) std::swap(entries[left++], entries[right--]);
    }
    // What lies between `right` and `left` equals the pivot and is in place. The left part
    // recurses, the right part goes round the loop.
    SortEntries(entries.first(right + 1));
    entries = entries.subspan(left);
  }
}

Ref<IGUIDListStatic> BuildOrderedList(const IMapTypeSet& maps) {
  std::vector<MenuEntry> entries;
  for (const TGUID& guid : maps.GetIterator()) {
    // Each index is read once, before sorting, so the comparisons work on fixed values.
    entries.push_back({maps.GetMapTypeByGUID(guid)->GetGUIConfig()->SortIndex.Get(), guid});
  }
  SortEntries(entries);
  std::vector<TGUID> guids(entries.size());
  std::ranges::transform(entries, guids.begin(), &MenuEntry::guid);
  return MakeRef<TGUIDListStatic>(std::move(guids));
}

}  // namespace

TMapTypeHotKeyListStatic::TMapTypeHotKeyListStatic(const IMapTypeSet& maps) {
  for (const TGUID& guid : maps.GetIterator()) {
    const Ref<IMapType> map = maps.GetMapTypeByGUID(guid);
    // The walk goes by ascending GUID, which decides who gets a shared key.
    if (const uint16_t hot_key = map->GetGUIConfig()->HotKey.Get()) maps_->Add(hot_key, map);
  }
}

MapMenu::MapMenu(const IMapTypeSet& maps)
    : order(BuildOrderedList(maps)), hot_keys(MakeRef<TMapTypeHotKeyListStatic>(maps)) {}

TMapTypeGUIConfigList::TMapTypeGUIConfigList(const Ref<ILanguageManager>& languages, Ref<IMapTypeSet> maps)
    : maps_(std::move(maps)) {
  for (const TGUID& guid : maps_->GetIterator()) Add(maps_->GetMapTypeByGUID(guid)->GetGUIConfig(), nullptr);
  // The two subscriptions are a pair: StartNotify ends what StopNotify began.
  before_language_change_ = Subscription(languages->GetBeforeChangeNotifier(), [this] { StopNotify(); });
  after_language_change_ = Subscription(languages->GetAfterChangeNotifier(), [this] { StartNotify(); });
}

}  // namespace zav
