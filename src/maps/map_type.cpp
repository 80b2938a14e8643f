#include "maps/map_type.h"

#include "content/content_type_info_vector.h"
#include "core/text/text.h"
#include "imaging/resampling/stretch_transfer.h"
#include "storage/tile_storage_of_map_type.h"

namespace zav {
namespace {

// A larger change forgets every tile.
constexpr int kMaxTilesForgotten = 16;

}  // namespace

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
  // What the map remembers of holes and stand-ins goes with every change that its own storage makes.
  if (tile_info_cache_)
    on_tiles_change_.emplace(storage_->GetTileNotifier(), [this](IInterface* message) { ForgetLooks(message); });
  // Cached tiles were fitted to the grid by the resampler in force then.
  if (bitmap_cache_) {
    on_resampler_change_ =
        Subscription(services_.load_resampler->GetChangeNotifier(), [this] { bitmap_cache_->Clear(); });
  }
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
                                              bool ignore_errors, const Ref<ITileObjCacheBitmap>& cache,
                                              bool* from_cache) const {
  try {
    const Ref<IMapVersionInfo> wanted = version ? version : version_config_->GetVersion();
    std::optional<Look> seen;
    if (const auto cached = cache ? cache->FindTile(tile, zoom, wanted) : std::nullopt) {
      if (!cached->stamp) {
        if (from_cache) *from_cache = true;
        return cached->object;
      }
      const auto holds = [&] {
        return TTileStamp::Of(seen->info.get()) == *cached->stamp && (cached->object || ignore_errors);
      };
      seen = LookAtStoredTile(tile, zoom, wanted, true);
      if (holds()) return cached->object;
      // What was remembered may be older than the cached tile: only the storage can say that it changed.
      if (seen->remembered) {
        seen = LookAtStoredTile(tile, zoom, wanted, false);
        if (holds()) return cached->object;
      }
    } else if (IsRecentHole(tile, zoom, wanted)) {
      return nullptr;
    }
    return LoadBitmapTileFromStorage(tile, zoom, wanted, cache, seen);
  } catch (...) {
    if (!ignore_errors) throw;
    return nullptr;
  }
}

TTileInfoBasicMemCache* TMapType::LookMemory() const {
  if (!tile_info_cache_ || ResolveCacheType(storage_config_->CacheTypeCode.Get()) == kCacheTypeRAM) return nullptr;
  return tile_info_cache_.get();
}

TMapType::Look TMapType::LookAtStoredTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                          bool may_recall) const {
  if (TTileInfoBasicMemCache* const memory = LookMemory()) {
    if (may_recall) {
      if (auto recent = memory->GetRecent(tile, zoom, version, kLookHoldsMs)) return {std::move(recent), true};
    }
    // The storage's memory of the tile would answer with the tile as it was when it was read.
    memory->Remove(tile, zoom, version);
  }
  Ref<ITileInfoBasic> info = storage_->GetTileInfo(tile, zoom, version, kStampWants);
  RememberLook(tile, zoom, version, info);
  return {std::move(info), false};
}

bool TMapType::IsRecentHole(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const {
  TTileInfoBasicMemCache* const memory = LookMemory();
  if (!memory) return false;
  const Ref<ITileInfoBasic> recent = memory->GetRecent(tile, zoom, version, kLookHoldsMs);
  return recent && !recent->GetIsExists();
}

// Without the bytes, which the decoded tile's cache holds, and with what its stamp is made of.
void TMapType::RememberLook(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                            const Ref<ITileInfoBasic>& info) const {
  TTileInfoBasicMemCache* const memory = LookMemory();
  if (!memory || !info) return;
  Ref<ITileInfoBasic> kept = info;
  if (RefCast<ITileInfoWithData>(info)) {
    kept = MakeRef<TTileInfoBasicExists>(info->GetSize(), info->GetContentType(), info->GetVersionInfo(),
                                         info->GetLoadDate());
  }
  memory->Add(tile, zoom, version, std::move(kept));
}

void TMapType::ForgetLooks(IInterface* message) const {
  TTileInfoBasicMemCache* const memory = LookMemory();
  if (!memory) return;
  if (const auto* key = dynamic_cast<ITileKey*>(message)) return memory->Forget(key->GetTile(), key->GetZoom());
  const auto* rect = dynamic_cast<ITileRect*>(message);
  // Each side first, so that the product cannot overflow.
  const auto fits = [](int64_t side) { return side <= kMaxTilesForgotten; };
  if (!rect || !fits(rect->GetRect().Width()) || !fits(rect->GetRect().Height()) ||
      !fits(rect->GetRect().Width() * rect->GetRect().Height())) {
    return memory->Clear();
  }
  for (int x = rect->GetRect().Left; x < rect->GetRect().Right; ++x) {
    for (int y = rect->GetRect().Top; y < rect->GetRect().Bottom; ++y) memory->Forget({x, y}, rect->GetZoom());
  }
}

Ref<IBitmap32Static> TMapType::LoadBitmapTileFromStorage(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                         const Ref<ITileObjCacheBitmap>& cache,
                                                         const std::optional<Look>& seen) const {
  Assert(bitmap_loader_, "The map's tiles are not bitmaps");
  const Ref<ITileInfoBasic> answer = storage_->GetTileInfo(tile, zoom, version, kWantsEverything);
  const auto info = RefCast<ITileInfoWithData>(answer);
  if (!info || !info->GetTileData()) {
    if (cache && seen) cache->DeleteTileFromCache(tile, zoom, version, false);
    // A hole, which the next repaints need not look at again for a while.
    RememberLook(tile, zoom, version, answer);
    return nullptr;
  }
  // What the storage said before these bytes were read, if it was asked, so that a change while they were read shows
  // at the next look; else what it said with them. Where the two kinds of answer differ in size, as the unpacked and
  // the packed size of a tile do, a tile is read once more and then holds. Only a look is remembered, for the next
  // looks to be answered with, since it is what they would say.
  TTileStamp stamp = TTileStamp::Of(seen ? seen->info.get() : answer.get());
  // Bytes that do not decode are remembered too: a damaged or hostile tile costs its decoding once, not at every draw,
  // and again only when the storage says something else of it. Running out of memory says nothing of the bytes.
  Ref<IBitmap32Static> decoded;
  try {
    decoded = bitmap_loader_->Load(*info->GetTileData());
  } catch (const Exception&) {
    if (cache) {
      cache->AddHoleToCache(tile, zoom, version, std::move(stamp));
      if (seen) RememberLook(tile, zoom, version, seen->info);
    }
    throw;
  }
  // Kept at the grid's size, which bounds what the cache holds and spares a repaint the resampling.
  Ref<IBitmap32Static> bitmap = FitToGrid(std::move(decoded), tile, zoom);
  if (!cache) return bitmap;
  // Under the version asked for, where the next lookup looks. A tile of another version, which the storage gave in
  // place of one missing in the asked version, holds only until one is stored there, by whichever process.
  if (IsStandIn(version, info->GetVersionInfo())) {
    cache->AddTileToCache(bitmap, tile, zoom, version, std::move(stamp));
    if (seen) RememberLook(tile, zoom, version, seen->info);
  } else {
    cache->AddTileToCache(bitmap, tile, zoom, version);
  }
  return bitmap;
}

// A storage answers with the tile of another version only where the asked one lets an older version stand in. A file
// that holds all versions may name its own, which is no other place.
bool TMapType::IsStandIn(const Ref<IMapVersionInfo>& asked, const Ref<IMapVersionInfo>& found) {
  return asked && asked->GetShowPrevVersion() && !SameText(StoreStringOf(asked), StoreStringOf(found));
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
