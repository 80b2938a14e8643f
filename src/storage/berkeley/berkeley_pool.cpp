/*
 * Keeps open database handles in a vector ordered by last use: a hit or a fresh opening goes to
 * the front, and the search for an idle handle to evict starts from the back. Each record carries
 * the stamp that its file had just before the opening, against which later looks at the disk are
 * held. Acquire calls Find and Drop under its own lock, so the lock has to let the same thread in
 * again.
 */
#include "storage/berkeley/berkeley_pool.h"

#include <algorithm>

#include "core/io/files.h"

namespace zav {

TBerkeleyDBPool::FileStamp TBerkeleyDBPool::StampOf(const std::string& file_name) {
  const auto info = GetFileAttrEx(file_name);
  // An absent file gets the all-zero stamp, so its appearing later counts as a change.
  return info ? FileStamp{info->size, info->modified} : FileStamp{};
}

std::vector<TBerkeleyDBPool::TPoolRec>::iterator TBerkeleyDBPool::Place(const std::string& file_name) {
  return std::ranges::find(records_, file_name, &TPoolRec::file_name);
}

Ref<TBerkeleyDB> TBerkeleyDBPool::Find(const std::string& file_name) {
  WriteLock lock(lock_);
  const auto place = Place(file_name);
  if (place == records_.end()) return nullptr;
  place->last_used = platform::TickCount();
  // Turns a, b, c into c, a, b when c is found, after which `place` no longer points at the record
  // that was found.
  std::rotate(records_.begin(), place, place + 1);
  return records_.front().database;
}

Ref<TBerkeleyDB> TBerkeleyDBPool::Acquire(const std::string& file_name, bool for_change) {
  WriteLock lock(lock_);
  if (auto open = Find(file_name); open && (open->IsLogged() || !for_change)) return open;
  // Nobody else holds a handle that only reads while the file is changed.
  Drop(file_name);
  if (std::ssize(records_) >= size_) {
    const auto oldest = std::find_if(records_.rbegin(), records_.rend(), std::mem_fn(&TPoolRec::IsIdle));
    if (oldest == records_.rend()) throw EBerkeleyDBPool("There are no available objects in the pool!");
    // The base of a reverse iterator is the element after it, hence the step back.
    records_.erase(oldest.base() - 1);
  }
  // Taken first, so that a change during the opening counts as one.
  const FileStamp stamp = StampOf(file_name);
  const uint32_t now = platform::TickCount();
  return records_.insert(records_.begin(), {file_name, create_database_(file_name, for_change), stamp, now, now})
      ->database;
}

bool TBerkeleyDBPool::DropIfChanged(const std::string& file_name, bool trust_recent) {
  constexpr uint32_t kMoment = 250;
  WriteLock lock(lock_);
  const auto place = Place(file_name);
  const uint32_t now = platform::TickCount();
  // The unsigned difference stays right when the tick count wraps round.
  if (place == records_.end() || (trust_recent && now - place->stamp_checked < kMoment)) return false;
  place->stamp_checked = now;
  if (place->stamp == StampOf(file_name)) return false;
  records_.erase(place);
  return true;
}

void TBerkeleyDBPool::Drop(const std::string& file_name) {
  WriteLock lock(lock_);
  if (const auto place = Place(file_name); place != records_.end()) records_.erase(place);
}

void TBerkeleyDBPool::Clear() {
  WriteLock lock(lock_);
  records_.clear();
}

int TBerkeleyDBPool::Sync() {
  WriteLock lock(lock_);
  const uint32_t now = platform::TickCount();
  std::erase_if(records_, [&](const TPoolRec& record) { return record.IsIdle() && now - record.last_used > ttl_; });
  for (const TPoolRec& record : records_) record.database->Sync();
  return static_cast<int>(records_.size());
}

}  // namespace zav
