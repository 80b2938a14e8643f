// How many downloads are running and how much they have fetched. Safe from any thread.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "core/synchronizer.h"

namespace zav {

class TGlobalInternetState final : public IInterface {
 public:
  void IncActiveCount();
  // Never goes below 0.
  void DecActiveCount();
  int GetActiveCount() const;

 private:
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  int count_ = 0;
};

class TDownloadInfoSimple final : public IInterface {
 public:
  explicit TDownloadInfoSimple(Ref<TDownloadInfoSimple> parent = nullptr, uint64_t tile_count = 0, uint64_t size = 0);

  uint64_t GetTileCount() const;
  uint64_t GetSize() const;
  // Adds to the parent's totals too.
  void Add(uint64_t tile_count, uint64_t size);
  // Leaves the parent alone.
  void Reset();

 private:
  const Ref<TDownloadInfoSimple> parent_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  uint64_t tile_count_;
  uint64_t size_;
};

using IGlobalInternetState = TGlobalInternetState;
using IDownloadInfoSimple = TDownloadInfoSimple;

}  // namespace zav
