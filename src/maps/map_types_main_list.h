// The catalogue: one map for each package, in sets by kind, with the menu order.
#pragma once

#include <vector>

#include "maps/map_type_gui_config_list.h"
#include "maps/map_type_set.h"
#include "maps/package/zmp_info_set.h"

namespace zav {

class EMapTypesNoMaps : public Exception {
 public:
  using Exception::Exception;
};

// Load it on one thread; what it hands out afterwards is safe from any.
class TMapTypesMainList final : public IInterface {
 public:
  TMapTypesMainList(Ref<IZmpInfoSet> packages, Ref<IInternalPerformanceCounterList> counters);

  // `maps_ini` has a section of the user's settings for each map, named by its GUID. A map that cannot be built is
  // reported in a message box and left out. Raises when no map is left (EMapTypesNoMaps), or only layers.
  void LoadMaps(const MapServices& services, const IConfigDataProvider& maps_ini);

  // Nil until the maps are loaded.
  const Ref<IMapTypeSet>& GetFullMapsSet() const { return all_; }
  const Ref<IMapTypeSet>& GetMapsSet() const { return base_maps_; }
  const Ref<IMapTypeSet>& GetLayersSet() const { return layers_; }
  const Ref<IMapTypeGUIConfigList>& GetGUIConfigList() const { return gui_list_; }

  const Ref<IMapTypeSetChangeable>& GetFullMapsSetChangeable() const { return changeable_; }

 private:
  void BuildSets(const std::vector<Ref<IMapType>>& maps);
  void NumberMenu();

  const Ref<IZmpInfoSet> packages_;
  const Ref<IInternalPerformanceCounterList> counters_;
  const Ref<IMapTypeSetChangeable> changeable_ = MakeRef<TMapTypeSetChangeableSimple>();
  Ref<IMapTypeSet> all_;
  Ref<IMapTypeSet> base_maps_;
  Ref<IMapTypeSet> layers_;
  Ref<IMapTypeGUIConfigList> gui_list_;
};

}  // namespace zav
