/*
 * Keeps running totals behind one lock per object; since each getter locks for itself, an Add can
 * fall between GetTileCount and GetSize.
 */
#include "core/services/download_counters.h"

namespace zav {

void TGlobalInternetState::IncActiveCount() {
  WriteLock lock(lock_);
  ++count_;
}

void TGlobalInternetState::DecActiveCount() {
  WriteLock lock(lock_);
  if (count_ > 0) --count_;
}

int TGlobalInternetState::GetActiveCount() const {
  ReadLock lock(lock_);
  return count_;
}

TDownloadInfoSimple::TDownloadInfoSimple(Ref<TDownloadInfoSimple> parent, uint64_t tile_count, uint64_t size)
    : parent_(std::move(parent)), tile_count_(tile_count), size_(size) {}

uint64_t TDownloadInfoSimple::GetTileCount() const {
  ReadLock lock(lock_);
  return tile_count_;
}

uint64_t TDownloadInfoSimple::GetSize() const {
  ReadLock lock(lock_);
  return size_;
}

void TDownloadInfoSimple::Add(uint64_t tile_count, uint64_t size) {
  // Climbs from this object to the root, holding one lock at a time, so parent and child need no
  // lock order. Until the climb ends, a parent can lag behind its child.
  for (TDownloadInfoSimple* info = this; info; info = info->parent_.get()) {
    WriteLock lock(info->lock_);
    info->tile_count_ += tile_count;
    info->size_ += size;
  }
}

void TDownloadInfoSimple::Reset() {
  WriteLock lock(lock_);
  tile_count_ = 0;
  size_ = 0;
}

}  // namespace zav
