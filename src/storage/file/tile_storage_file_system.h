// A cache with one file for each tile. A marker is an empty ".tne" file in the tile's place, and the load date is the
// file's time. Reading writes nothing but a line in "files.log" for a file that a scan cannot read. A tile and a marker
// never share a place; a tile's save that fails leaves the old tile whole.
#pragma once

#include <map>
#include <tuple>

#include "storage/naming/versions_by_subfolders.h"
#include "storage/tile_storage_abstract.h"

namespace zav {

class TTileStorageFileSystem final : public TTileStorageAbstract, public ISetMapVersionConfig {
 public:
  static constexpr uint32_t kWalkHoldsMs = 10000;
  // Past this many remembered walks, all are forgotten.
  static constexpr size_t kMaxWalks = 4096;

  // All of `setup` is required. The compression mode is none or gzip.
  TTileStorageFileSystem(StorageSetup setup, uint8_t compression_mode);

  bool GetIsFileCache() const override { return true; }
  bool GetAllowSetTileVersion() const override { return static_cast<bool>(versions_); }
  void SetMapVersionConfig(const Ref<IMapVersionConfig>& config) override;
  // While previous versions are shown, the nearest older tile or marker stands in for a missing one. Where the walk
  // down the older versions found it, or that it found nothing, is remembered for kWalkHoldsMs: until then a look asks
  // only the asked place and the one found, so a tile that another process stores in an older version nearer than the
  // one found (in any, where none was) shows that much later. One stored in the asked place, or the removal of the one
  // found, shows at once, and so does any change made through this storage.
  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  // No older version stands in here.
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  // Tiles count as the same as their previous version when the sizes are. A file that cannot be written raises
  // platform::SystemError, for a short write with the message 'Cannot create file "<name>". <the system's text>'.
  bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                TSaveTileFlags flags) override;
  bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) override;
  bool SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                      const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) override;
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>&) override;
  // Each tile comes with its bytes. A file that cannot be read is logged and passed over.
  Ref<IEnumTileInfo> ScanTiles(bool ignore_tne) override;

 private:
  class TEnumTileInfoByFileIterator;

  // A full name without its extension, or nothing for a version that names no place.
  using Place = std::optional<std::string>;
  // A version's text, or nothing for no version.
  using VersionText = std::optional<std::string>;
  using TileOfZoom = std::tuple<int32_t, int32_t, Zoom>;
  struct Walk {
    VersionText asked;
    VersionText found;  // Nothing when no older version held anything.
    uint32_t tick;
  };

  Place PlaceOf(TPoint tile, Zoom zoom, std::string_view version) const;
  Ref<IMapVersionConfig> VersionConfig() const;
  std::vector<std::string> OlderVersions(const Ref<IMapVersionInfo>& version) const;
  // These three give nil for nothing.
  Ref<ITileInfoBasic> ReadPlace(const Place& place, const Ref<IMapVersionInfo>& version, TTileInfoWants wants) const;
  Ref<ITileInfoBasic> ReadTile(const std::string& name, const Ref<IMapVersionInfo>& version,
                               TTileInfoWants wants) const;
  Ref<ITileInfoBasic> ReadScanned(const std::string& name, const Ref<IMapVersionInfo>& version) const;
  Ref<ITileInfoBasic> ReadOlder(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TTileInfoWants wants,
                                const IMapVersionConfig& config);
  // Nothing when no walk for the place is remembered or it is too old.
  std::optional<VersionText> RecentWalk(TPoint tile, Zoom zoom, const VersionText& asked) const;
  void RememberWalk(TPoint tile, Zoom zoom, const VersionText& asked, const VersionText& found);
  void ForgetWalks(TPoint tile, Zoom zoom);
  bool IsSameAsPrevious(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                        const Ref<IBinaryData>& data) const;
  bool Move(const std::string& from, const std::string& to, bool replace);

  const bool gzip_;
  // Nil without version folders.
  const Ref<IMapVersionsBySubfolders> versions_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrResource();
  Ref<IMapVersionConfig> version_config_;
  const Ref<IReadWriteSync> walks_lock_ = MakeSyncSRWOrCS();
  std::map<TileOfZoom, std::vector<Walk>> walks_;
  size_t walk_count_ = 0;
};

}  // namespace zav
