// A scan of all tiles of the database library, one call to the library for each tile. It holds its storage.
#pragma once

#include <optional>

#include "storage/external/dbms_host.h"
#include "storage/external/ets_abi.h"
#include "storage/tile_info.h"

namespace zav {

class TEnumTileInfoByETS final : public IEnumTileInfo {
 public:
  // The library's entry points for a scan, and the address of the context that they take.
  struct Entries {
    ets::MakeEnum* make;
    ets::NextEnum* next;
    ets::Command* kill;
    void** context;
  };

  // With `exclusive` every call holds the storage's lock alone; with `flag` the tiles come with their bytes.
  TEnumTileInfoByETS(Ref<IDbmsHost> storage, const Entries& entries, bool exclusive, bool flag);
  ~TEnumTileInfoByETS() override;

  std::optional<TTileInfo> Next() override;

 private:
  uint8_t Locked(const std::function<uint8_t()>& call) {
    return storage_->CallLocked(request_.flags & ets::kExclusive, call);
  }

  const Ref<IDbmsHost> storage_;
  const Entries entries_;
  ets::RectRequest request_;
  void* handle_ = nullptr;
  uint8_t code_;
};

}  // namespace zav
