// The one lock type, its makers and its guards:
//
//   const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
//   ...
//   ReadLock lock(lock_);
#pragma once

#include <cstdint>

#include "core/ref.h"

namespace zav {

// Code that is handed a lock assumes neither that it is re-entrant nor that readers run side by side.
class IReadWriteSync : public virtual IInterface {
 public:
  virtual void BeginRead() = 0;
  virtual void EndRead() = 0;
  // Always takes the lock: the result is not a success flag. Critical sections answer true, slim locks false.
  virtual bool BeginWrite() = 0;
  virtual void EndWrite() = 0;
};

// Critical sections: one holder, reader or writer, who may enter again.
Ref<IReadWriteSync> MakeSyncCS();
Ref<IReadWriteSync> MakeSyncCSWithSpin(uint32_t spin_count);

// The usual lock: a slim one (many readers, never re-entrant, not even for reading) unless a critical section is
// forced.
Ref<IReadWriteSync> MakeSyncSRWOrCS(bool force_critical_section = false);

// For owners whose readers must run side by side. Every supported system has slim locks, so this is the usual lock
// under a name that says what its owner relies on.
Ref<IReadWriteSync> MakeSyncSRWOrResource();

// Holds one side of a lock for as long as it lives.
template <auto Begin, auto End>
class [[nodiscard]] SyncGuard {
 public:
  explicit SyncGuard(IReadWriteSync& sync) : sync_(sync) { (sync_.*Begin)(); }
  explicit SyncGuard(const Ref<IReadWriteSync>& sync) : SyncGuard(*sync) {}
  ~SyncGuard() { (sync_.*End)(); }
  SyncGuard(const SyncGuard&) = delete;
  SyncGuard& operator=(const SyncGuard&) = delete;

 private:
  IReadWriteSync& sync_;
};

using ReadLock = SyncGuard<&IReadWriteSync::BeginRead, &IReadWriteSync::EndRead>;
using WriteLock = SyncGuard<&IReadWriteSync::BeginWrite, &IReadWriteSync::EndWrite>;

}  // namespace zav
