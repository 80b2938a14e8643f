// The menu order and the hot keys of all maps, kept up to date with the maps' own GUI settings.
#pragma once

#include "config/config_data_element.h"
#include "config/languages/language_manager.h"
#include "maps/map_type_set.h"

namespace zav {

// Immutable. Of maps that share a hot key, the one with the lowest GUID has it.
class TMapTypeHotKeyListStatic final : public IInterface {
 public:
  explicit TMapTypeHotKeyListStatic(const IMapTypeSet& maps);

  // Nil for a key that no map has, and for 0.
  Ref<IMapType> GetMapTypeByHotKey(uint16_t hot_key) const { return maps_->GetByID(hot_key); }

 private:
  const Ref<IIDInterfaceList<IMapType>> maps_ = MakeRef<TIDInterfaceList<IMapType>>();
};

using IMapTypeHotKeyListStatic = TMapTypeHotKeyListStatic;

struct MapMenu final : IInterface {
  explicit MapMenu(const IMapTypeSet& maps);

  const Ref<IGUIDListStatic> order;
  const Ref<IMapTypeHotKeyListStatic> hot_keys;
};

// A switch of the language, which renames every map, reaches listeners as one change.
class TMapTypeGUIConfigList final : public TConfigDataElementComplexWithStaticBase<MapMenu> {
 public:
  TMapTypeGUIConfigList(const Ref<ILanguageManager>& languages, Ref<IMapTypeSet> maps);

  // By ascending sort index.
  Ref<IGUIDListStatic> GetOrderedMapGUIDList() const { return GetStatic()->order; }
  Ref<IMapTypeHotKeyListStatic> GetHotKeyList() const { return GetStatic()->hot_keys; }

 private:
  Ref<MapMenu> CreateStatic() const override { return MakeRef<MapMenu>(*maps_); }

  const Ref<IMapTypeSet> maps_;
  Subscription before_language_change_;
  Subscription after_language_change_;
};

using IMapTypeGUIConfigList = TMapTypeGUIConfigList;

}  // namespace zav
