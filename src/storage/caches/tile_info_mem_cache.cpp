/*
 * Keeps a bounded, unsorted vector of storage answers, each with the tick at which its life began
 * and the tick at which it was added. Expired records are not returned by the lookups, but they
 * may stay in the vector until a lookup, an addition, a removal or the timed purge drops them.
 * Find, IsExpired and the iterators they work on are guarded by the lock that the calling method
 * holds.
 */
#include "storage/caches/tile_info_mem_cache.h"

#include <algorithm>

#include "core/text/text.h"

namespace zav {

// A negative lifetime becomes 0, since as an unsigned number -1 would mean about 49 days. With 0 a
// record expires as soon as the tick count moves on.
TTileInfoBasicMemCache::TTileInfoBasicMemCache(int capacity, int ttl_ms, int clear_strategy,
                                               const Ref<INotifierTime>& time_notifier,
                                               const Ref<IInternalPerformanceCounterList>& counters)
    : capacity_(capacity),
      ttl_(std::max(ttl_ms, 0)),
      clear_strategy_(clear_strategy),
      add_counter_(counters->CreateAndAddNewCounter("Add")),
      remove_counter_(counters->CreateAndAddNewCounter("Remove")),
      get_counter_(counters->CreateAndAddNewCounter("Get/Total")),
      hit_counter_(counters->CreateAndAddNewCounter("Get/Hit")),
      miss_counter_(counters->CreateAndAddNewCounter("Get/Miss")),
      purge_counter_(counters->CreateAndAddNewCounter("ClearByTTL")),
      ttl_check_(MakeRef<TListenerTTLCheck>(ttl_, [this] { Purge(); })),
      on_time_(time_notifier, ttl_check_) {}

bool TTileInfoBasicMemCache::Add(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, Ref<ITileInfoBasic> info,
                                 TSaveTileFlags flags) {
  TimedOperation timed(add_counter_);
  // Needed for more than speed: with capacity 0 the search for a record to evict would run on an
  // empty vector, and the rotation would step past its end.
  if (!HasCapacity()) return false;
  WriteLock lock(lock_);
  ttl_check_->ActivateAndUse();
  const uint32_t now = platform::TickCount();
  auto place = Find(tile, zoom, version);
  if (place != records_.end()) {
    // An expired record does not count as existing and is overwritten like any other.
    if (flags & stfKeepExisting && !IsExpired(*place)) return false;
  } else if (std::ssize(records_) < capacity_) {
    place = records_.emplace(place);
  } else {
    // The largest age since the stamp marks the record that expires first. Ages are compared, not
    // stamps, because the tick count wraps: at tick 10 a stamp of 4294967290 is 16 ticks old,
    // though its number is the larger.
    place = std::ranges::max_element(records_, {}, [now](const auto& record) { return now - record.stamp; });
  }
  // The newest goes last, so that of entries made within one tick the oldest is evicted first.
  std::rotate(place, place + 1, records_.end());
  // The rotation has brought the chosen record to the back: with A chosen, A B C becomes B C A,
  // and A is overwritten here.
  records_.back() = {now, now, tile, zoom, version, std::move(info)};
  return true;
}

Ref<ITileInfoBasic> TTileInfoBasicMemCache::Remove(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  TimedOperation timed(remove_counter_);
  WriteLock lock(lock_);
  ttl_check_->ActivateAndUse();
  const auto place = Find(tile, zoom, version);
  if (place == records_.end()) return nullptr;
  // The answer is taken out before the erase, which ends the iterator. An expired record is erased
  // as well, but nil is returned for it.
  Ref<ITileInfoBasic> info = IsExpired(*place) ? nullptr : place->info;
  records_.erase(place);
  return info;
}

Ref<ITileInfoBasic> TTileInfoBasicMemCache::Get(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                TTileInfoWants wants, bool refresh_ttl) {
  TimedOperation timed(get_counter_);
  Ref<ITileInfoBasic> info = Lookup(tile, zoom, version, wants, refresh_ttl);
  // Opened after the lookup, so it counts the outcome, while the time of the lookup itself goes to
  // the total.
  TimedOperation outcome(info ? hit_counter_ : miss_counter_);
  return info;
}

Ref<ITileInfoBasic> TTileInfoBasicMemCache::Lookup(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                   TTileInfoWants wants, bool refresh_ttl) {
  // A write lock even for a read, because the lookup may erase the record or renew its stamp.
  WriteLock lock(lock_);
  const auto place = Find(tile, zoom, version);
  // Find ignores case, so asking for v1 can bring up the record of V1, which is refused here.
  if (place == records_.end() || StoreStringOf(place->version) != StoreStringOf(version)) return nullptr;
  if (IsExpired(*place)) {
    if (clear_strategy_ == kClearOneByOne) records_.erase(place);
    return nullptr;
  }
  // Renews the life but not the time of adding, and does so even if the answer is then withheld
  // for want of data.
  if (refresh_ttl) place->stamp = platform::TickCount();
  return wants & tiwData && !RefCast<ITileInfoWithData>(place->info) ? nullptr : place->info;
}

Ref<ITileInfoBasic> TTileInfoBasicMemCache::GetRecent(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                      uint32_t age_ms) {
  TimedOperation timed(get_counter_);
  Ref<ITileInfoBasic> info;
  {
    WriteLock lock(lock_);
    const auto place = Find(tile, zoom, version);
    // The age is counted from the adding, so refreshes do not help: a record added at tick 5000
    // and read at 5800 is refused here from tick 5500 on when the limit is 500. A limit of 0 finds
    // nothing.
    if (place != records_.end() && StoreStringOf(place->version) == StoreStringOf(version) && !IsExpired(*place) &&
        platform::TickCount() - place->added < age_ms) {
      info = place->info;
    }
  }
  TimedOperation outcome(info ? hit_counter_ : miss_counter_);
  return info;
}

void TTileInfoBasicMemCache::Forget(TPoint tile, Zoom zoom) {
  TimedOperation timed(remove_counter_);
  WriteLock lock(lock_);
  std::erase_if(records_, [&](const TTileInfoCacheRec& record) { return record.tile == tile && record.zoom == zoom; });
}

void TTileInfoBasicMemCache::Clear() {
  WriteLock lock(lock_);
  records_.clear();
}

// Add replaces what this finds, so there is at most one record for a tile, zoom and version
// regardless of case, and the first match is the only one.
TTileInfoBasicMemCache::Records::iterator TTileInfoBasicMemCache::Find(TPoint tile, Zoom zoom,
                                                                       const Ref<IMapVersionInfo>& version) {
  return std::ranges::find_if(records_, [&](const TTileInfoCacheRec& record) {
    return record.tile == tile && record.zoom == zoom &&
           SameText(StoreStringOf(record.version), StoreStringOf(version));
  });
}

bool TTileInfoBasicMemCache::IsExpired(const TTileInfoCacheRec& record) const {
  // A record whose age equals the lifetime is still good: with 1000 ms and a stamp of 5000 it
  // lives at 6000 and is expired at 6001.
  return platform::TickCount() - record.stamp > ttl_;
}

void TTileInfoBasicMemCache::Purge() {
  WriteLock lock(lock_);
  const auto is_expired = [this](const TTileInfoCacheRec& record) { return IsExpired(record); };
  const auto expired = std::ranges::count_if(records_, is_expired);
  // Take a lifetime of 1000 and records aged 1500 and 200. kClearAllWithOldest drops both,
  // kClearAllWithNewest waits until the second has expired too, and kClearOneByOne drops the first
  // alone.
  if (expired > 0 && (clear_strategy_ != kClearAllWithNewest || expired == std::ssize(records_))) {
    TimedOperation timed(purge_counter_);
    if (clear_strategy_ == kClearAllWithOldest) records_.clear();
    std::erase_if(records_, is_expired);
  } else {
    // Nothing was dropped, so the check is activated again for another round.
    ttl_check_->ActivateAndUse();
  }
}

}  // namespace zav
