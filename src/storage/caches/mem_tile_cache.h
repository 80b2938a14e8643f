// Caches of decoded tiles, which forget a tile when its storage reports a change. Safe from any thread.
//
// A change made elsewhere, by another process, is reported by nobody: what was learnt from bytes that may change so
// (a tile that did not decode, a tile that stands in for one of another version) is kept with a stamp of what the
// storage said of the tile, and its user looks at the tile again before it takes it.
//
// A full cache drops the first key in sorted order. Everything goes 40 seconds after the last hit.
//
// Every change of what the cache holds is counted, so that a user who found objects can tell later, at the cost of a
// lock, that the cache still holds each of them and would find the same again.
#pragma once

#include <cstdint>
#include <optional>

#include "core/events/subscription.h"
#include "core/lists/string_keyed_list.h"
#include "core/performance_counter.h"
#include "imaging/bitmap32_static.h"
#include "settings/map_settings.h"
#include "storage/caches/tile_stamp.h"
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

  // The changes so far. Read it before the lookups whose finds it is to vouch for.
  uint64_t GetChangeCount() const;
  // Runs `use` under the cache's lock, when nothing has changed since the count was `changes`, and counts that as a
  // hit: every object found after that count was read stays held at least until `use` returns, which may take
  // references to them. `use` must not call the cache. Returns whether it ran.
  template <class Use>
  bool UseIfUnchangedSince(uint64_t changes, Use&& use) const {
    ReadLock lock(lock_);
    if (changes != changes_) return false;
    ttl_check_->UpdateUseTime();
    use();
    return true;
  }

 protected:
  // What one place holds. Each kind of cache keeps one kind of entry, so its finds need no cast by dynamic type.
  template <class Object>
  class TEntry final : public IInterface {
   public:
    TEntry(Ref<Object> object, std::optional<TTileStamp> stamp) : object(std::move(object)), stamp(std::move(stamp)) {}

    const Ref<Object> object;  // Nil for a hole.
    // Set when the entry holds only while the storage says this of the tile.
    const std::optional<TTileStamp> stamp;
  };

  void AddObject(Ref<IInterface> entry, TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version);
  Ref<IInterface> FindObject(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const;

 private:
  void ApplyCapacity();
  void OnTilesChange(IInterface* message);

  const Ref<IMainMemCacheConfig> config_;
  const Ref<IInternalPerformanceCounter> add_counter_, delete_counter_, clear_counter_, hit_counter_, miss_counter_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  const Ref<TKeyedStringInterfacedList<>> objects_ = MakeRef<TKeyedStringInterfacedList<>>();
  uint64_t changes_ = 0;  // Under `lock_`.
  const Ref<IListenerTimeWithUsedFlag> ttl_check_;
  const Subscription on_time_;
  const Subscription on_config_change_;
  const TileSubscription on_tiles_change_;
};

// What a lookup found.
template <class Object>
struct CachedTile {
  Ref<Object> object;  // Nil for a hole.
  // Set when the entry holds only while the storage says this of the tile.
  std::optional<TTileStamp> stamp;
};

template <class Object>
class MemTileCache final : public TMemTileCacheBase {
 public:
  using TMemTileCacheBase::TMemTileCacheBase;
  using Entry = TEntry<Object>;

  // Holds until the storage reports a change of the tile.
  void AddTileToCache(const Ref<Object>& object, TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
    AddObject(MakeRef<Entry>(object, std::nullopt), tile, zoom, version);
  }
  // Holds only while the storage says `stamp` of the tile; whoever finds it looks.
  void AddTileToCache(const Ref<Object>& object, TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                      TTileStamp stamp) {
    AddObject(MakeRef<Entry>(object, std::move(stamp)), tile, zoom, version);
  }
  // Keeps in the object's place that the tile's bytes, of which the storage said `stamp`, could not be decoded.
  void AddHoleToCache(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TTileStamp stamp) {
    AddObject(MakeRef<Entry>(nullptr, std::move(stamp)), tile, zoom, version);
  }
  // Nothing when the cache holds nothing for the place.
  std::optional<CachedTile<Object>> FindTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const {
    const Ref<IInterface> found = FindObject(tile, zoom, version);
    if (!found) return std::nullopt;
    // Only AddObject above puts anything into the list.
    const auto& entry = static_cast<const Entry&>(*found);
    return CachedTile<Object>{entry.object, entry.stamp};
  }
  // The very object that was added, whatever its condition, or nil.
  Ref<Object> TryLoadTileFromCache(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const {
    const auto found = FindTile(tile, zoom, version);
    return found ? found->object : nullptr;
  }
};

using TMemTileCacheBitmap = MemTileCache<IBitmap32Static>;
using ITileObjCacheBitmap = TMemTileCacheBitmap;

}  // namespace zav
