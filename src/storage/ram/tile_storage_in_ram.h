// A storage that is nothing but the map's memory cache: what that evicts or lets expire is gone.
#pragma once

#include "storage/caches/tile_info_mem_cache.h"
#include "storage/tile_storage_abstract.h"

namespace zav {

class ETileStorageInRAM : public Exception {
 public:
  using Exception::Exception;
};

class TTileStorageInRAM final : public TTileStorageAbstract, public IBasicMemCache {
 public:
  // Raises ETileStorageInRAM without a cache. The path and the name generator of `setup` are not used.
  TTileStorageInRAM(const StorageSetup& setup, Ref<ITileInfoBasicMemCache> cache);

  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  // Raises ETileInfoBasicMemCache when the cache has no capacity.
  bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                TSaveTileFlags flags) override;
  bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) override;
  void ClearMemCache() override { cache_->Clear(); }

 private:
  bool Store(TPoint tile, Zoom zoom, const Ref<ITileInfoBasic>& info, TSaveTileFlags flags);

  const Ref<ITileInfoBasicMemCache> cache_;
  const Ref<IReadWriteSync> save_lock_ = MakeSyncSRWOrCS();
};

}  // namespace zav
