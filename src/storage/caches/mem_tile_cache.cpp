/*
 * Keeps objects in a string-keyed list, with one key for a zoom, tile and version together, and
 * drops them on messages from the storage, after idle time or when the capacity calls for it. The
 * constructor subscribes to the timer, the config and the storage, so entries can vanish between
 * two calls of a user. Whatever alters the list does so under the write lock and raises the change
 * count before letting go, and UseIfUnchangedSince relies on that.
 */
#include "storage/caches/mem_tile_cache.h"

#include "core/text/number_text.h"

namespace zav {
namespace {

constexpr uint32_t kIdleLifeMs = 40000;
constexpr int kMaxSideDeletedByTile = 2;

// Zoom 3, tile (16, 33) and an empty version give 3_10_21_. The underscore after the last number
// matters when keys are removed by their beginning: without it, removing Y 2 would also take Y 33,
// which is 21 in hex.
std::string KeyOf(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  std::string key;
  for (const int32_t number : {int32_t{zoom}, tile.X, tile.Y}) key += IntToHex(static_cast<uint32_t>(number), 1) + '_';
  return key += StoreStringOf(version);
}

}  // namespace

TMemTileCacheBase::TMemTileCacheBase(const Ref<INotifierTime>& time_notifier, const Ref<ITileStorage>& storage,
                                     Ref<IMainMemCacheConfig> config,
                                     const Ref<IInternalPerformanceCounterList>& counters)
    : config_(std::move(config)),
      add_counter_(counters->CreateAndAddNewCounter("Add")),
      delete_counter_(counters->CreateAndAddNewCounter("Delete")),
      clear_counter_(counters->CreateAndAddNewCounter("Clear")),
      hit_counter_(counters->CreateAndAddNewCounter("CacheHit")),
      miss_counter_(counters->CreateAndAddNewCounter("CacheMiss")),
      ttl_check_(MakeRef<TListenerTTLCheck>(kIdleLifeMs, [this] { Clear(); })),
      on_time_(time_notifier, ttl_check_),
      on_config_change_(config_->GetChangeNotifier(), [this] { ApplyCapacity(); }),
      on_tiles_change_(storage ? storage->GetTileNotifier() : nullptr,
                       [this](IInterface* message) { OnTilesChange(message); }) {
  // The subscription tells only of later changes, so the first capacity is set here.
  ApplyCapacity();
}

void TMemTileCacheBase::Clear() {
  TimedOperation timed(clear_counter_);
  WriteLock lock(lock_);
  objects_->Clear();
  ++changes_;
}

void TMemTileCacheBase::DeleteTileFromCache(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                            bool with_longer_keys) {
  TimedOperation timed(delete_counter_);
  WriteLock lock(lock_);
  objects_->Remove(KeyOf(tile, zoom, version), with_longer_keys);
  ++changes_;
}

void TMemTileCacheBase::DeleteTileRectFromCache(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                bool with_longer_keys) {
  if (rect.IsEmpty()) return;
  // Clear takes the write lock itself, so this has to come before the lock below. A rectangle of 2
  // by 2 costs four removals, and one 3 wide empties the cache.
  if (rect.Width() > kMaxSideDeletedByTile || rect.Height() > kMaxSideDeletedByTile) return Clear();
  WriteLock lock(lock_);
  for (int32_t x = rect.Left; x < rect.Right; ++x) {
    for (int32_t y = rect.Top; y < rect.Bottom; ++y) objects_->Remove(KeyOf({x, y}, zoom, version), with_longer_keys);
  }
  ++changes_;
}

void TMemTileCacheBase::AddObject(Ref<IInterface> entry, TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  TimedOperation timed(add_counter_);
  WriteLock lock(lock_);
  // Nothing is stored, so the count stays and earlier finds remain vouched for.
  if (objects_->GetCapacity() == 0) return;
  // A full list drops another tile, and a replaced entry its object.
  objects_->AddOrReplace(KeyOf(tile, zoom, version), std::move(entry), true);
  ++changes_;
}

Ref<IInterface> TMemTileCacheBase::FindObject(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const {
  // The outcome is not known yet: the time is started on the hit counter and finished on whichever
  // of the two fits.
  const int64_t start = hit_counter_->StartOperation();
  const std::string key = KeyOf(tile, zoom, version);
  ReadLock lock(lock_);
  Ref<IInterface> object = objects_->GetByKey(key);
  // Only a hit puts off the idle clearing, so a run of misses does not keep old objects alive.
  if (object) ttl_check_->UpdateUseTime();
  (object ? hit_counter_ : miss_counter_)->FinishOperation(start);
  return object;
}

void TMemTileCacheBase::ApplyCapacity() {
  const int capacity = config_->UICachePerZmp.Get();
  WriteLock lock(lock_);
  objects_->SetCapacity(capacity);
  // A smaller capacity may cost entries that a user has already found, so this counts as a change
  // too.
  ++changes_;
}

uint64_t TMemTileCacheBase::GetChangeCount() const {
  ReadLock lock(lock_);
  return changes_;
}

void TMemTileCacheBase::OnTilesChange(IInterface* message) {
  if (const auto* key = dynamic_cast<ITileKey*>(message)) {
    DeleteTileFromCache(key->GetTile(), key->GetZoom(), nullptr, true);
  } else if (const auto* rect = dynamic_cast<ITileRect*>(message)) {
    DeleteTileRectFromCache(rect->GetRect(), rect->GetZoom(), nullptr, true);
  } else {
    // A message of neither kind, a nil one included, does not tell which tiles changed, so nothing
    // can be kept.
    Clear();
  }
}

}  // namespace zav
