/*
 * Puts two platform locks behind one interface, one kind re-entrant and one shared, and picks
 * between them in the factory functions. The guards call Begin and End in pairs, so their users
 * need not know which kind they hold.
 */
#include "core/synchronizer.h"

#include "platform/mutex.h"

namespace zav {
namespace {

constexpr uint32_t kUsualSpinCount = 4096;

class TSynchronizerCS final : public IReadWriteSync {
 public:
  explicit TSynchronizerCS(uint32_t spin_count) : mutex_(spin_count) {}

  // Readers take the same recursive mutex as writers, so a thread that is reading may go on to
  // write.
  void BeginRead() override { mutex_.Lock(); }
  void EndRead() override { mutex_.Unlock(); }
  bool BeginWrite() override {
    mutex_.Lock();
    return true;
  }
  void EndWrite() override { mutex_.Unlock(); }

 private:
  platform::RecursiveMutex mutex_;
};

class TSynchronizerSRW final : public IReadWriteSync {
 public:
  // Shared, so BeginWrite on a thread that still holds this side would wait for itself.
  void BeginRead() override { mutex_.LockShared(); }
  void EndRead() override { mutex_.UnlockShared(); }
  bool BeginWrite() override {
    mutex_.Lock();
    return false;
  }
  void EndWrite() override { mutex_.Unlock(); }

 private:
  platform::SharedMutex mutex_;
};

}  // namespace

Ref<IReadWriteSync> MakeSyncCS() { return MakeSyncCSWithSpin(0); }
Ref<IReadWriteSync> MakeSyncCSWithSpin(uint32_t spin_count) { return MakeRef<TSynchronizerCS>(spin_count); }

Ref<IReadWriteSync> MakeSyncSRWOrCS(bool force_critical_section) {
  if (force_critical_section) return MakeSyncCSWithSpin(kUsualSpinCount);
  return MakeRef<TSynchronizerSRW>();
}

Ref<IReadWriteSync> MakeSyncSRWOrResource() { return MakeSyncSRWOrCS(); }

}  // namespace zav
