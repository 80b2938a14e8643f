// The read-only caches that an outside library serves. Without the library they are empty.
#pragma once

#include "storage/external/cache_library.h"
#include "storage/tile_storage_abstract.h"

namespace zav {

class TTileStorageDLL : public TTileStorageAbstract {
 public:
  TTileStorageDLL(const StorageSetup& setup, const std::string& library_name);

  // Nil while the library says that its cache is unavailable.
  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                   const Ref<IMapVersionInfo>& version) override;
  // Raises EAbort.
  bool SaveTile(TPoint, Zoom, const Ref<IMapVersionInfo>&, TDateTime, const Ref<IContentTypeInfoBasic>&,
                const Ref<IBinaryData>&, TSaveTileFlags) override {
    throw EAbort();
  }

 private:
  CacheLibrary library_;
};

class TTileStorageGE final : public TTileStorageDLL {
 public:
  explicit TTileStorageGE(const StorageSetup& setup) : TTileStorageDLL(setup, kGELibrary) {}

  std::string GetTileFileName(TPoint, Zoom, const Ref<IMapVersionInfo>&, bool) override {
    return setup_.path + "dbCache.dat";
  }
};

class TTileStorageGC final : public TTileStorageDLL {
 public:
  explicit TTileStorageGC(const StorageSetup& setup) : TTileStorageDLL(setup, kGCLibrary) {}
};

}  // namespace zav
