// Elevations from the terrain tiles of a cache that an outside library serves. Safe from any thread.
#pragma once

#include <atomic>
#include <list>
#include <optional>

#include "config/path_config.h"
#include "geometry/coord_converter.h"
#include "storage/external/cache_library.h"
#include "terrain/terrain_decoder.h"
#include "terrain/terrain_provider.h"

namespace zav {

// Available while both the cache library, with its folder, and the decoder library are.
class TTerrainProviderByDLL : public ITerrainProvider {
 public:
  // Follows `cache_path`, whose text goes to the library as it is configured.
  TTerrainProviderByDLL(const std::string& library_name, Ref<IPathConfig> cache_path);

  // Tries the even zooms from `zoom` down to 2. Failures of the decoder reach the caller.
  float GetPointElevation(TDoublePoint lon_lat, Zoom zoom) override;
  bool GetAvailable() const override { return cache_available_ && decoder_.IsLoaded(); }
  Ref<INotifier> GetStateChangeNotifier() const override { return state_notifier_; }

 private:
  struct TTerrainTile {
    TPoint tile;
    Zoom zoom;
    std::optional<TerrainTileDecoder> decoder;  // Nothing where the cache has no tile.
  };

  const TTerrainTile& Fetch(TPoint tile, Zoom zoom);
  void FollowPath();
  void SetCacheAvailable(bool available);

  const Ref<IPathConfig> cache_path_;
  const Ref<ICoordConverter> grid_;
  const Ref<INotifierInternal> state_notifier_ = MakeRef<TNotifierBase>();
  std::atomic<bool> cache_available_{false};
  const Ref<IReadWriteSync> lock_ = MakeSyncCS();
  const TGoogleEarthLibrary decoder_;
  std::list<TTerrainTile> tiles_;  // The one used last comes first.
  CacheLibrary cache_;
  const Subscription on_path_change_;
};

class TTerrainProviderByGoogleEarth final : public TTerrainProviderByDLL {
 public:
  explicit TTerrainProviderByGoogleEarth(Ref<IPathConfig> path) : TTerrainProviderByDLL(kGELibrary, std::move(path)) {}
};

class TTerrainProviderByGeoCacher final : public TTerrainProviderByDLL {
 public:
  explicit TTerrainProviderByGeoCacher(Ref<IPathConfig> path) : TTerrainProviderByDLL(kGCLibrary, std::move(path)) {}
};

}  // namespace zav
