// The contract of every tile cache. A storage serves one map and is safe from any thread.
//
// A place is a tile, a zoom and a version, where nil is the unversioned tile. It holds a tile, a marker or nothing.
#pragma once

#include <string>
#include <string_view>

#include "geometry/coord_converter.h"
#include "storage/storage_state.h"
#include "storage/tile_info.h"
#include "storage/tile_notifier.h"
#include "storage/tile_rect_info.h"
#include "storage/versions/map_version_config.h"

namespace zav {

using TSaveTileFlags = uint8_t;
// A stored tile is not replaced, and a stored marker not by a marker.
inline constexpr TSaveTileFlags stfKeepExisting = 1;
// Nothing is saved when the nearest older version holds the same.
inline constexpr TSaveTileFlags stfCheckPrevVersion = 2;

using TSetTileVersionFlags = uint8_t;
inline constexpr TSetTileVersionFlags svfReplaceExisting = 1;

class ITileLogger : public virtual IInterface {
 public:
  virtual std::string GetTileNameForLog(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                        bool with_version) = 0;
  // A name that is no tile of that zoom fails an assertion.
  virtual std::optional<TPoint> GetTileXYFromNameForLog(std::string_view name, Zoom zoom) = 0;
};

// A change answers false when its access is disabled, and is sent to the tile notifier when it succeeds.
class ITileStorage : public ITileLogger {
 public:
  virtual Ref<INotifierTilePyramidUpdate> GetTileNotifier() const = 0;
  virtual Ref<IStorageStateChangeble> GetState() const = 0;
  virtual Ref<ICoordConverter> GetCoordConverter() const = 0;
  // Each tile is a file.
  virtual bool GetIsFileCache() const = 0;
  // Where the tile is or would be. With `resolve_stored`, in the version in which GetTileInfo finds it.
  virtual std::string GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                      bool resolve_stored) = 0;
  // A missing tile is nil or a not-exists information. A tile that cannot be read raises.
  virtual Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                          TTileInfoWants wants) = 0;
  // Whether a tile or a marker went. Only the SQLite and DBMS storages heed the last argument.
  virtual bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                          bool only_if_same_as_prev_version) = 0;
  // Nil or empty data saves a marker. False when `flags` skip the save; a save that fails raises.
  virtual bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                        const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                        TSaveTileFlags flags) = 0;
  // Moves a tile or a marker to another version.
  virtual bool SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                              const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) = 0;
  virtual bool GetAllowSetTileVersion() const = 0;
  // Nil when the tile is stored in none, or the storage keeps no versions.
  virtual Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                           const Ref<IMapVersionInfo>& version) = 0;
  // Nil without read access, and for a rectangle that is empty or too large once it is cut to the map.
  virtual Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) = 0;
  // Nil where the storage cannot enumerate.
  virtual Ref<IEnumTileInfo> ScanTiles(bool ignore_tne) = 0;
};

// Some storages also implement the interfaces below; RefCast finds out.

class IBasicMemCache : public virtual IInterface {
 public:
  virtual void ClearMemCache() = 0;
};

class ISetMapVersionConfig : public virtual IInterface {
 public:
  virtual void SetMapVersionConfig(const Ref<IMapVersionConfig>& config) = 0;
};

// What a cache file may record of the map package that fills it.
struct PackageMetadata {
  std::string name;
  bool is_layer = false;
  std::string tile_file_ext;
};

class ITileStorageMetadata : public virtual IInterface {
 public:
  virtual void SetMetadataFromZmp(const PackageMetadata& package) = 0;
};

}  // namespace zav
