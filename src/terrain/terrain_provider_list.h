// All terrain providers, by GUID. Safe from any thread.
#pragma once

#include <string>

#include "core/lists/sorted_set.h"
#include "geometry/proj_converter.h"
#include "settings/global_cache_config.h"
#include "terrain/terrain_provider.h"

namespace zav {

class TTerrainProviderListElement final : public IInterface {
 public:
  TTerrainProviderListElement(const TGUID& guid, std::string caption, Ref<ITerrainProvider> provider)
      : guid_(guid), caption_(std::move(caption)), provider_(std::move(provider)) {}

  const TGUID& GetGUID() const { return guid_; }
  const std::string& GetCaption() const { return caption_; }
  const Ref<ITerrainProvider>& GetProvider() const { return provider_; }

 private:
  const TGUID guid_;
  const std::string caption_;
  const Ref<ITerrainProvider> provider_;
};

using ITerrainProviderListElement = TTerrainProviderListElement;

// Starts with the two providers over cache libraries, and one for each usable section of "ZAVTerrain.ini" in the
// terrain folder.
class TTerrainProviderListSimple final : public IInterface {
 public:
  TTerrainProviderListSimple(const Ref<IProjConverterFactory>& projections, const Ref<IGlobalCacheConfig>& caches,
                             const Ref<IPathConfig>& terrain_path);

  // An element that is already under that GUID stays.
  void Add(const Ref<ITerrainProviderListElement>& element);
  TGUIDListEnum GetGUIDEnum() const;
  // Nil when absent.
  Ref<ITerrainProviderListElement> Get(const TGUID& guid) const;
  Ref<INotifier> GetAddNotifier() const { return add_notifier_; }

 private:
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS(true);
  TGUIDInterfaceSet<ITerrainProviderListElement> elements_;
  const Ref<INotifierInternal> add_notifier_ = MakeRef<TNotifierBase>();
};

using ITerrainProviderList = TTerrainProviderListSimple;

}  // namespace zav
