#include "maps/map_type.h"

#include "content/content_type_info_vector.h"
#include "imaging/resampling/stretch_transfer.h"
#include "storage/tile_storage_of_map_type.h"

namespace zav {

TMapType::TMapType(MapServices services, IInternalPerformanceCounterList& counters, Ref<IZmpInfo> zmp,
                   const Ref<IConfigDataProvider>& section)
    : services_(std::move(services)),
      zmp_(std::move(zmp)),
      counters_(counters.CreateAndAddNewSubList(zmp_->GetGUI()->GetName()->GetDefault())),
      gui_config_(MakeRef<TMapTypeGUIConfig>(services_.languages, zmp_->GetGUI())),
      layer_draw_config_(MakeRef<TLayerDrawConfig>(zmp_->GetLayerZOrder())),
      downloader_config_(MakeRef<TTileDownloaderConfig>(services_.inet_config, *zmp_->GetTileDownloaderConfig())),
      request_config_(MakeRef<TTileDownloadRequestBuilderConfig>(zmp_->GetTileDownloadRequestBuilderConfig())),
      version_config_(MakeRef<TMapVersionConfig>(zmp_->GetVersionInfo(),
                                                 services_.version_factories->GetVersionFactoryByCacheType(
                                                     ResolveCacheType(zmp_->GetStorageConfig()->CacheTypeCode)))),
      storage_config_(MakeRef<TSimpleTileStorageConfig>(zmp_->GetStorageConfig())),
      abilities_config_(MakeRef<TMapAbilitiesConfig>(zmp_->GetAbilities(), storage_config_)) {
  ReadConfig(section);
  OpenStorage();
  SetUpDecoding();
  on_version_change_ = Subscription(version_config_->GetChangeNotifier(), [this] { ClearMemCaches(); });
}

int TMapType::ResolveCacheType(int code) const {
  return code == kCacheTypeDefault ? services_.storage.cache_config->DefCache.Get() : code;
}

// The abilities depend on the storage settings, so they come after them.
void TMapType::ReadConfig(const Ref<IConfigDataProvider>& section) const {
  gui_config_->ReadConfig(section);
  layer_draw_config_->ReadConfig(section);
  storage_config_->ReadConfig(section);
  abilities_config_->ReadConfig(section);
  version_config_->ReadConfig(section);
  downloader_config_->ReadConfig(section);
  request_config_->ReadConfig(section);
}

void TMapType::OpenStorage() {
  const auto settings = storage_config_->GetStatic();
  if (settings->UseMemCache) {
    tile_info_cache_ = MakeRef<TTileInfoBasicMemCache>(settings->MemCacheCapacity, settings->MemCacheTTL,
                                                       settings->MemCacheClearStrategy, services_.storage.time_notifier,
                                                       counters_->CreateAndAddNewSubList("TileInfoInMem"));
  }
  const auto front =
      MakeRef<TTileStorageOfMapType>(services_.storage, storage_config_, version_config_, tile_info_cache_, counters_);
  front->SetMapVersionConfig(version_config_);
  front->SetMetadataFromZmp({.name = zmp_->GetGUI()->GetName()->GetDefault(),
                             .is_layer = zmp_->GetAbilities()->GetIsLayer(),
                             .tile_file_ext = zmp_->GetStorageConfig()->TileFileExt});
  storage_ = front;
}

void TMapType::SetUpDecoding() {
  const Ref<INotifierTime>& time_notifier = services_.storage.time_notifier;
  content_type_ = services_.storage.content_types->GetInfoByExt(storage_config_->GetTileFileExt());
  if (const auto bitmap_type = RefCast<IContentTypeInfoBitmap>(content_type_)) {
    bitmap_loader_ = bitmap_type->GetLoader();
    bitmap_saver_ = bitmap_type->GetSaver();
    bitmap_cache_ = MakeRef<ITileObjCacheBitmap>(time_notifier, storage_, services_.mem_cache_config,
                                                 counters_->CreateAndAddNewSubList("BmpInMem"));
  } else if (const auto vector_type = RefCast<IContentTypeInfoVector>(content_type_)) {
    vector_loader_ = vector_type->GetLoader();
    vector_cache_ = MakeRef<ITileObjCacheVector>(time_notifier, storage_, services_.mem_cache_config,
                                                 counters_->CreateAndAddNewSubList("VectorInMem"));
    data_url_prefix_ = "zav://MapData/" + GUIDToString(GetGUID()) + "/";
    vector_factory_ =
        MakeRef<TVectorDataFactoryForMap>(services_.hash_function, MakeRef<THtmlToHintTextConverterStuped>());
  }
}

Ref<IBitmap32Static> TMapType::LoadBitmapTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                              bool ignore_errors, const Ref<ITileObjCacheBitmap>& cache) const {
  try {
    const Ref<IMapVersionInfo> wanted = version ? version : version_config_->GetVersion();
    bool is_hole = false;
    Ref<IBitmap32Static> bitmap = cache ? cache->TryLoadTileFromCache(tile, zoom, wanted, &is_hole) : nullptr;
    if (is_hole && ignore_errors) return nullptr;
    if (!bitmap) bitmap = LoadBitmapTileFromStorage(tile, zoom, wanted, cache);
    return bitmap ? FitToGrid(std::move(bitmap), tile, zoom) : nullptr;
  } catch (...) {
    if (!ignore_errors) throw;
    return nullptr;
  }
}

Ref<IBitmap32Static> TMapType::LoadBitmapTileFromStorage(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                         const Ref<ITileObjCacheBitmap>& cache) const {
  Assert(bitmap_loader_, "The map's tiles are not bitmaps");
  const auto info = RefCast<ITileInfoWithData>(storage_->GetTileInfo(tile, zoom, version, kWantsEverything));
  if (!info || !info->GetTileData()) return nullptr;
  // Under the version in which it was found, so that it never hides a tile saved later in the wanted one. Bytes that do
  // not decode are remembered too: a damaged or hostile tile costs its decoding once, not at every draw.
  Ref<IBitmap32Static> bitmap;
  try {
    bitmap = bitmap_loader_->Load(*info->GetTileData());
  } catch (...) {
    if (cache) cache->AddHoleToCache(tile, zoom, info->GetVersionInfo());
    throw;
  }
  if (cache) cache->AddTileToCache(bitmap, tile, zoom, info->GetVersionInfo());
  return bitmap;
}

Ref<IBitmap32Static> TMapType::FitToGrid(Ref<IBitmap32Static> bitmap, TPoint tile, Zoom zoom) const {
  // From the exact edges: in whole pixels, the world's east and south edges at zoom 23 are one short.
  const TDoubleRect pixels = GetGeoConvert()->TilePos2PixelRectFloat(tile, zoom);
  const TPoint size{static_cast<int32_t>(pixels.Right - pixels.Left), static_cast<int32_t>(pixels.Bottom - pixels.Top)};
  if (bitmap->GetSize() == size) return bitmap;
  const auto resampler = services_.load_resampler->GetActiveFactory()->CreateResampler();
  return ResizeBitmap(*bitmap, size, *resampler, services_.bitmaps);
}

bool TMapType::GetAllowListOfTileVersions() const {
  switch (ResolveCacheType(storage_config_->CacheTypeCode.Get())) {
    case kCacheTypeGE:
    case kCacheTypeGC:
    case kCacheTypeDBMS:
    case kCacheTypeBerkeleyDBVersioned:
    case kCacheTypeSQLite:
    case kCacheTypeMBtiles:
      return true;
    default:
      return storage_config_->GetIsVersioned();
  }
}

void TMapType::ClearMemCaches() const {
  if (tile_info_cache_) tile_info_cache_->Clear();
  if (bitmap_cache_) bitmap_cache_->Clear();
  if (vector_cache_) vector_cache_->Clear();
  if (const auto own_cache = RefCast<IBasicMemCache>(storage_)) own_cache->ClearMemCache();
}

}  // namespace zav
