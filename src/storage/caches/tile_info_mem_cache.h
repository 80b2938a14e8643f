// Remembers for a while what a storage answered for a place. Safe from any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/subscription.h"
#include "core/performance_counter.h"
#include "storage/tile_storage.h"

namespace zav {

// What the timed purge drops. Any other number acts as the last.
inline constexpr int kClearAllWithOldest = 0;
inline constexpr int kClearAllWithNewest = 1;
inline constexpr int kClearOneByOne = 2;

class ETileInfoBasicMemCache : public Exception {
 public:
  ETileInfoBasicMemCache() : Exception("Can't add TileInfo to MemCache!") {}
};

class TTileInfoBasicMemCache final : public IInterface {
 public:
  // Without a time notifier no purge runs.
  TTileInfoBasicMemCache(int capacity, int ttl_ms, int clear_strategy, const Ref<INotifierTime>& time_notifier,
                         const Ref<IInternalPerformanceCounterList>& counters);

  // A cache without capacity takes nothing.
  bool HasCapacity() const { return capacity_ > 0; }
  // Replaces the entry of that place, whose version may differ in case, or else the one that expires first. With
  // stfKeepExisting an entry that has not expired stays. Returns whether `info` was taken.
  bool Add(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, Ref<ITileInfoBasic> info,
           TSaveTileFlags flags = 0);
  // Returns what the place held, unless it had expired.
  Ref<ITileInfoBasic> Remove(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version);
  // The version must match exactly. With tiwData only an information with data is answered, so never a marker.
  Ref<ITileInfoBasic> Get(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TTileInfoWants wants,
                          bool refresh_ttl);
  // What the storage answered for the place, added less than `age_ms` ago, whatever was read since: a look that
  // may miss a change made meanwhile by another process for that long.
  Ref<ITileInfoBasic> GetRecent(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, uint32_t age_ms);
  // Every version of the tile.
  void Forget(TPoint tile, Zoom zoom);
  void Clear();

 private:
  struct TTileInfoCacheRec {
    uint32_t stamp;  // The tick count at which its life began, or was last renewed.
    uint32_t added;  // The tick count at which the storage answered.
    TPoint tile;
    Zoom zoom;
    Ref<IMapVersionInfo> version;
    Ref<ITileInfoBasic> info;
  };
  using Records = std::vector<TTileInfoCacheRec>;

  Records::iterator Find(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version);
  Ref<ITileInfoBasic> Lookup(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TTileInfoWants wants,
                             bool refresh_ttl);
  bool IsExpired(const TTileInfoCacheRec& record) const;
  void Purge();

  const int capacity_;
  const uint32_t ttl_;
  const int clear_strategy_;
  const Ref<IInternalPerformanceCounter> add_counter_, remove_counter_, get_counter_, hit_counter_, miss_counter_,
      purge_counter_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  Records records_;
  const Ref<IListenerTimeWithUsedFlag> ttl_check_;
  const Subscription on_time_;
};

using ITileInfoBasicMemCache = TTileInfoBasicMemCache;

}  // namespace zav
