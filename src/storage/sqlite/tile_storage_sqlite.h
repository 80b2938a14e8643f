// Tiles in SQLite files: in the own schema one file for each zoom and block of 256 x 256 tiles, holding all versions;
// in MBTiles one file for each version. Reading never changes a file.
#pragma once

#include <functional>

#include "storage/caching_storage.h"
#include "storage/naming/versions_by_subfolders.h"
#include "storage/sqlite/sqlite_file_list.h"

namespace zav {

class ITileStorageSQLiteMaintenance : public virtual IInterface {
 public:
  virtual std::string GetBasePath() const = 0;
  // Vacuums every file, telling `message` how it goes, until `cancelled` says true. Returns whether any was done.
  virtual bool ShrinkFiles(const std::function<void(const std::string&)>& message,
                           const std::function<bool()>& cancelled) = 0;
};

class TTileStorageSQLite final : public CachingStorage,
                                 public ISetMapVersionConfig,
                                 public ITileStorageMetadata,
                                 public ITileStorageSQLiteMaintenance {
 public:
  // The cache and the time notifier may be nil.
  TTileStorageSQLite(const Ref<ITileStorageSQLiteHolder>& holder, const Ref<ITileInfoBasicMemCache>& mem_cache,
                     const Ref<INotifierTime>& time_notifier);

  std::string GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) override;
  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  // True also when the tile's file is missing.
  bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                  bool only_if_same_as_prev_version) override;
  bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                TSaveTileFlags flags) override;
  bool SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                      const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) override;
  bool GetAllowSetTileVersion() const override { return !IsMBtiles() || setup_.name_generator->GetWithVersionFolder(); }
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                   const Ref<IMapVersionInfo>& version) override;
  // Tiles that are not stored stay unknown.
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  Ref<IEnumTileInfo> ScanTiles(bool ignore_tne) override;

  void SetMapVersionConfig(const Ref<IMapVersionConfig>& config) override;
  void SetMetadataFromZmp(const PackageMetadata& package) override { holder_->SetMetadataFromZmp(package); }
  std::string GetBasePath() const override { return setup_.path; }
  bool ShrinkFiles(const std::function<void(const std::string&)>& message,
                   const std::function<bool()>& cancelled) override;

 private:
  using Access = SqliteFileList::Access;

  bool IsMBtiles() const { return holder_->GetSchema() == SqliteSchema::kMBtiles; }
  // Empty for a place outside the grid or the cache's folder.
  std::string FileOf(const TilePlace& place) const;
  Ref<ITileStorageSQLiteHandler> HandlerOf(const TilePlace& place, Access access);
  Ref<ITileInfoBasic> Find(const TilePlace& place, bool use_previous, bool with_data);
  Ref<ITileInfoBasic> FindInOlderFiles(const TilePlace& place, bool with_data);
  bool MoveBetweenFiles(const TilePlace& from, const TilePlace& to, TSetTileVersionFlags flags);
  bool SkipsUnchangedTiles() const;

  const Ref<ITileStorageSQLiteHolder> holder_;
  const Ref<IMapVersionsBySubfolders> version_folders_;
  const Ref<IReadWriteSync> config_lock_ = MakeSyncSRWOrCS();
  Ref<IMapVersionConfig> version_config_;
  SqliteFileList files_;
};

}  // namespace zav
