// A scan of all tiles of the database library, one call to the library for each tile. It holds its storage.
#pragma once

#include "storage/external/tile_storage_dbms.h"

namespace zav {

class TTileStorageDBMS::TEnumTileInfoByETS final : public IEnumTileInfo {
 public:
  // With `flag` the tiles come with their bytes.
  TEnumTileInfoByETS(Ref<TTileStorageDBMS> storage, bool flag);
  ~TEnumTileInfoByETS() override;

  std::optional<TTileInfo> Next() override;

 private:
  template <class Call>
  uint8_t Locked(Call call) {
    return storage_->Locked(request_.flags & ets::kExclusive, call);
  }

  const Ref<TTileStorageDBMS> storage_;
  ets::RectRequest request_;
  void* handle_ = nullptr;
  uint8_t code_;
};

}  // namespace zav
