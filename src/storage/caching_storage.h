// The base of the storages that keep their recent answers in the map's tile-information cache.
#pragma once

#include "storage/caches/tile_info_mem_cache.h"
#include "storage/tile_storage_abstract.h"

namespace zav {

class CachingStorage : public TTileStorageAbstract, public IBasicMemCache {
 public:
  void ClearMemCache() final {
    if (cache_) cache_->Clear();
  }

 protected:
  // With a nil cache, or one without capacity, the storage works uncached.
  CachingStorage(TTileStorageAbilities abilities, StorageSetup setup, const Ref<ITileInfoBasicMemCache>& cache)
      : TTileStorageAbstract(abilities, std::move(setup)), cache_(cache && cache->HasCapacity() ? cache : nullptr) {}

  Ref<ITileInfoBasic> Recall(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TTileInfoWants wants) const {
    return cache_ ? cache_->Get(tile, zoom, version, wants, true) : nullptr;
  }

  // Returns `info`.
  Ref<ITileInfoBasic> Remember(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                               Ref<ITileInfoBasic> info) const {
    if (cache_) cache_->Add(tile, zoom, version, info);
    return info;
  }

  void Forget(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const {
    if (cache_) cache_->Remove(tile, zoom, version);
  }

  // Both bring the cache up to date and tell the listeners.
  void AnnounceSaved(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime date,
                     const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data) const {
    if (IsMarker(data)) {
      Remember(tile, zoom, version, MakeRef<TTileInfoBasicTNE>(version, date));
    } else {
      Remember(tile, zoom, version, MakeRef<TTileInfoBasicExistsWithTile>(data, content_type, version, date));
    }
    notifier_->TileUpdateNotifyXY(tile, zoom);
  }

  void AnnounceRemoved(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const {
    Forget(tile, zoom, version);
    notifier_->TileUpdateNotifyXY(tile, zoom);
  }

 private:
  const Ref<ITileInfoBasicMemCache> cache_;
};

}  // namespace zav
