// One map of the catalogue: a package joined with the user's settings for it, its tile storage, its memory caches and
// its decoder. Nothing in it is replaced after construction, and it is safe from any thread.
#pragma once

#include <string>

#include "maps/config/abilities_config.h"
#include "maps/config/download_config.h"
#include "maps/config/gui_config.h"
#include "maps/config/layer_draw_config.h"
#include "maps/config/request_builder_config.h"
#include "maps/download/download_result_factory.h"
#include "maps/map_services.h"
#include "maps/package/zmp_info.h"
#include "storage/caches/mem_tile_cache.h"
#include "storage/caches/tile_info_mem_cache.h"
#include "storage/versions/map_version_config.h"
#include "vector/vector_data_loader.h"

namespace zav {

using ITileObjCacheVector = MemTileCache<IVectorDataItemList>;

class TMapType final : public IInterface {
 public:
  // `section` is the map's part of "Maps.ini", or nil. The map's own counters become a sub list of `counters`.
  TMapType(MapServices services, IInternalPerformanceCounterList& counters, Ref<IZmpInfo> zmp,
           const Ref<IConfigDataProvider>& section);

  // How long what the storage said of a hole or a stand-in holds, where the map keeps a tile-information cache: a
  // repaint looks at the storage for them at most once in this time, so a tile that another process stores in their
  // place shows at the first repaint after it. A change through the map's own storage shows at once.
  static constexpr uint32_t kLookHoldsMs = 1000;

  // The tile at the grid's tile size, or nil when it is not stored. A nil `version` is the current one. `cache` may be
  // nil; it keeps tiles at the grid's size, and a hit is the cached bitmap itself. With `ignore_errors` a failure gives
  // nil too, and a tile whose bytes did not decode is tried again only once the storage says something else of it.
  // `from_cache`, when given, is set when the answer is what `cache` holds unconditionally: it stays the answer for as
  // long as the cache does not change.
  Ref<IBitmap32Static> LoadBitmapTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool ignore_errors,
                                      const Ref<ITileObjCacheBitmap>& cache, bool* from_cache = nullptr) const;
  bool GetIsBitmapTiles() const { return bitmap_loader_ != nullptr; }
  bool GetAllowListOfTileVersions() const;
  // Runs by itself when the version changes.
  void ClearMemCaches() const;

  TGUID GetGUID() const { return zmp_->GetGUID(); }
  const Ref<IZmpInfo>& GetZmp() const { return zmp_; }
  const MapServices& GetServices() const { return services_; }
  const Ref<IInternalPerformanceCounterList>& GetCounters() const { return counters_; }
  const Ref<ICoordConverter>& GetGeoConvert() const { return storage_config_->GetCoordConverter(); }
  const Ref<ICoordConverter>& GetViewGeoConvert() const { return zmp_->GetViewGeoConvert(); }
  const Ref<ITileStorage>& GetTileStorage() const { return storage_; }
  const Ref<IDownloadResultFactory>& GetDownloadResultFactory() const { return download_results_; }

  const Ref<IMapTypeGUIConfig>& GetGUIConfig() const { return gui_config_; }
  const Ref<ILayerDrawConfig>& GetLayerDrawConfig() const { return layer_draw_config_; }
  const Ref<ISimpleTileStorageConfig>& GetStorageConfig() const { return storage_config_; }
  const Ref<IMapAbilitiesConfig>& GetAbilitiesConfig() const { return abilities_config_; }
  const Ref<IMapVersionConfig>& GetVersionConfig() const { return version_config_; }
  const Ref<ITileDownloaderConfig>& GetTileDownloaderConfig() const { return downloader_config_; }
  const Ref<ITileDownloadRequestBuilderConfig>& GetTileDownloadRequestBuilderConfig() const { return request_config_; }

  // Nil for a package without zoom list, an unknown tile extension and a map without "UseMemCache", in this order.
  const Ref<IZoomList>& GetZoomList() const { return zmp_->GetZoomList(); }
  const Ref<IContentTypeInfoBasic>& GetContentType() const { return content_type_; }
  const Ref<ITileInfoBasicMemCache>& GetCacheTileInfo() const { return tile_info_cache_; }

  // Nil unless the tiles are bitmaps.
  const Ref<IBitmapTileLoader>& GetBitmapLoader() const { return bitmap_loader_; }
  const Ref<IBitmapTileSaver>& GetBitmapSaver() const { return bitmap_saver_; }
  const Ref<ITileObjCacheBitmap>& GetCacheBitmap() const { return bitmap_cache_; }

  // Nil or empty unless the tiles are vector data.
  const Ref<IVectorDataLoader>& GetVectorLoader() const { return vector_loader_; }
  const Ref<IVectorDataFactory>& GetVectorDataFactory() const { return vector_factory_; }
  const Ref<ITileObjCacheVector>& GetCacheVector() const { return vector_cache_; }
  const std::string& GetMapDataUrlPrefix() const { return data_url_prefix_; }

 private:
  int ResolveCacheType(int code) const;
  void ReadConfig(const Ref<IConfigDataProvider>& section) const;
  void OpenStorage();
  void SetUpDecoding();
  // What the storage said of a tile, and whether it was remembered rather than asked now.
  struct Look {
    Ref<ITileInfoBasic> info;
    bool remembered = false;
  };

  // `seen` is what the storage said of the tile just before, when it was asked.
  Ref<IBitmap32Static> LoadBitmapTileFromStorage(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                 const Ref<ITileObjCacheBitmap>& cache,
                                                 const std::optional<Look>& seen) const;
  // With `may_recall`, what the storage said of the tile within kLookHoldsMs will do.
  Look LookAtStoredTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool may_recall) const;
  // The tile-information cache, where it is not the storage itself, as it is of a RAM cache.
  TTileInfoBasicMemCache* LookMemory() const;
  bool IsRecentHole(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const;
  void RememberLook(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, const Ref<ITileInfoBasic>& info) const;
  void ForgetLooks(IInterface* message) const;
  static bool IsStandIn(const Ref<IMapVersionInfo>& asked, const Ref<IMapVersionInfo>& found);
  Ref<IBitmap32Static> FitToGrid(Ref<IBitmap32Static> bitmap, TPoint tile, Zoom zoom) const;

  const MapServices services_;
  const Ref<IZmpInfo> zmp_;
  const Ref<IInternalPerformanceCounterList> counters_;
  const Ref<IMapTypeGUIConfig> gui_config_;
  const Ref<ILayerDrawConfig> layer_draw_config_;
  const Ref<ITileDownloaderConfig> downloader_config_;
  const Ref<ITileDownloadRequestBuilderConfig> request_config_;
  const Ref<IMapVersionConfig> version_config_;
  const Ref<ISimpleTileStorageConfig> storage_config_;
  const Ref<IMapAbilitiesConfig> abilities_config_;
  const Ref<IDownloadResultFactory> download_results_ = MakeRef<TDownloadResultFactory>();

  Ref<IContentTypeInfoBasic> content_type_;
  Ref<ITileInfoBasicMemCache> tile_info_cache_;
  Ref<ITileStorage> storage_;
  Ref<IBitmapTileLoader> bitmap_loader_;
  Ref<IBitmapTileSaver> bitmap_saver_;
  Ref<ITileObjCacheBitmap> bitmap_cache_;
  Ref<IVectorDataLoader> vector_loader_;
  Ref<IVectorDataFactory> vector_factory_;
  Ref<ITileObjCacheVector> vector_cache_;
  std::string data_url_prefix_;
  Subscription on_version_change_;
  Subscription on_resampler_change_;
  std::optional<TileSubscription> on_tiles_change_;
};

// A map is counted, so the sets hold it without a wrapper.
using IMapType = TMapType;
using TMapTypeBasic = TMapType;

}  // namespace zav
