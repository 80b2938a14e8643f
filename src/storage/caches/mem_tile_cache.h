// Caches of decoded tiles, which forget a tile when its storage reports a change. Safe from any thread.
//
// A full cache drops the first key in sorted order. Everything goes 40 seconds after the last hit.
#pragma once

#include "core/events/subscription.h"
#include "core/lists/string_keyed_list.h"
#include "core/performance_counter.h"
#include "imaging/bitmap32_static.h"
#include "settings/map_settings.h"
#include "storage/tile_storage.h"

namespace zav {

class TMemTileCacheBase : public IInterface {
 public:
  // `time_notifier` and `storage` may be nil.
  TMemTileCacheBase(const Ref<INotifierTime>& time_notifier, const Ref<ITileStorage>& storage,
                    Ref<IMainMemCacheConfig> config, const Ref<IInternalPerformanceCounterList>& counters);

  void Clear();
  // `with_longer_keys` also removes the versions that start with this one, which for nil is all of them.
  void DeleteTileFromCache(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool with_longer_keys);
  // A rectangle wider or higher than 2 clears everything.
  void DeleteTileRectFromCache(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version, bool with_longer_keys);

 protected:
  void AddObject(Ref<IInterface> object, TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version);
  Ref<IInterface> FindObject(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const;

 private:
  void ApplyCapacity();
  void OnTilesChange(IInterface* message);

  const Ref<IMainMemCacheConfig> config_;
  const Ref<IInternalPerformanceCounter> add_counter_, delete_counter_, clear_counter_, hit_counter_, miss_counter_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  const Ref<TKeyedStringInterfacedList<>> objects_ = MakeRef<TKeyedStringInterfacedList<>>();
  const Ref<IListenerTimeWithUsedFlag> ttl_check_;
  const Subscription on_time_;
  const Subscription on_config_change_;
  const TileSubscription on_tiles_change_;
};

template <class Object>
class MemTileCache final : public TMemTileCacheBase {
 public:
  using TMemTileCacheBase::TMemTileCacheBase;

  void AddTileToCache(const Ref<Object>& object, TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
    AddObject(object, tile, zoom, version);
  }
  // Keeps in the object's place that the tile's bytes could not be decoded, so that a draw does not try again until
  // the storage reports a change of the tile or the cache lets the mark go.
  void AddHoleToCache(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
    AddObject(hole_, tile, zoom, version);
  }
  // The very object that was added, or nil; `is_hole` tells a mark of AddHoleToCache from nothing.
  Ref<Object> TryLoadTileFromCache(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                   bool* is_hole = nullptr) const {
    Ref<IInterface> found = FindObject(tile, zoom, version);
    if (is_hole) *is_hole = found && found == hole_;
    return RefCast<Object>(std::move(found));
  }

 private:
  class Hole final : public IInterface {};

  const Ref<IInterface> hole_ = MakeRef<Hole>();
};

using TMemTileCacheBitmap = MemTileCache<IBitmap32Static>;
using ITileObjCacheBitmap = TMemTileCacheBitmap;

}  // namespace zav
