// Tiles in Berkeley DB files, one for each zoom and block of 256 x 256 tiles, with the markers in a twin file.
#pragma once

#include <atomic>

#include "content/content_type_manager.h"
#include "storage/berkeley/berkeley_record_helper.h"
#include "storage/caching_storage.h"

namespace zav {

// Of the fields declared here only helper_ and commits_ change after construction: helper_ under
// helper_lock_, commits_ as an atomic.
class TTileStorageBerkeleyDB final : public CachingStorage {
 public:
  struct Services {
    Ref<IGlobalBerkeleyDBHelper> global;
    Ref<IContentTypeManager> content_types;
    Ref<ITileInfoBasicMemCache> mem_cache;  // May be nil.
    Ref<INotifierTime> time_notifier;       // May be nil.
  };

  TTileStorageBerkeleyDB(const StorageSetup& setup, bool versioned, const Services& services)
      : TTileStorageBerkeleyDB(setup, versioned, services, TTileStorageBerkeleyDBConfigStatic::Read(setup.path)) {}

  std::string GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) override;
  // The bytes come only with kWantsEverything.
  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) override;
  bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                TSaveTileFlags flags) override;
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                   const Ref<IMapVersionInfo>& version) override;
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  Ref<IEnumTileInfo> ScanTiles(bool ignore_tne) override;

 private:
  class TEnumTileInfoByBerkeleyDB;

  // Relative to the cache's folder.
  struct BlockFiles {
    // A pair always comes from FilesOf; GetTileRectInfo clears a name in its own copy to say that
    // the file isn't there.
    std::string tiles;
    std::string markers;
  };

  // The public constructor reads the settings and passes them on to this one, because the base
  // class needs IsReadOnly to choose its abilities before config_ exists.
  TTileStorageBerkeleyDB(const StorageSetup& setup, bool versioned, const Services& services,
                         const TTileStorageBerkeleyDBConfigStatic& config);

  std::string_view TileExt() const { return versioned_ ? ".sdbv" : ".sdb"; }
  // The enumerator tells a marker file by this ending, so a tile file's name must not end with it.
  std::string_view MarkerExt() const { return versioned_ ? ".tnev" : ".tne"; }
  BlockFiles FilesOf(TPoint tile, Zoom zoom) const;
  Ref<ITileInfoBasic> Load(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool with_data);
  Ref<IMapVersionInfo> VersionOf(const BerkeleyTileFacts& facts) const;
  // Takes helper_lock_ itself, as Sync does, so neither may be called by code that holds it.
  Ref<ITileStorageBerkeleyDBHelper> GetHelper();
  void CountCommit();
  void Sync();

  const bool versioned_;
  const TTileStorageBerkeleyDBConfigStatic config_;
  const Ref<IGlobalBerkeleyDBHelper> global_;
  const Ref<IContentTypeManager> content_types_;
  const Ref<IReadWriteSync> helper_lock_ = MakeSyncSRWOrCS();
  Ref<ITileStorageBerkeleyDBHelper> helper_;  // Nil while no file is open.
  // Saves and deletes since the last Sync.
  std::atomic<int> commits_{0};
  // Its callback holds a bare pointer to this storage. It must be declared before on_time_, which
  // is built from it and, being last, is destroyed first.
  const Ref<IListenerTimeWithUsedFlag> idle_check_;
  const Subscription on_time_;
};

}  // namespace zav
