// The fixed schemes by which caches name their files, in both directions. Safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/point.h"
#include "storage/versions/map_version.h"

namespace zav {

// With the name of tile (1234, 2345) at zoom 12.
enum class NameScheme {
  kGMV,         // 13\ttrqtrrtrtqrt
  kZAV,         // z13\1\x1234\2\y2345
  kES,          // 10-154-293\13\H038073\13-1234-2345
  kGM1,         // z12\2345\1234
  kGM2,         // z12\2345_1234
  kGM3,         // 12\2345\1234
  kBerkeleyDB,  // z13\1\2\4.9, one file for 256 x 256 tiles
  kSQLite,      // z13\1\2\4.9.sqlitedb
  kMBtiles,     // MBtiles.sqlitedb
  kMobAt,       // 12\1234\2345
};

struct ParsedTileName {
  TPoint tile;  // The first one where a file holds several.
  Zoom zoom = 0;
  std::string version;

  bool operator==(const ParsedTileName&) const = default;
};

// Names are relative to the cache's folder and have no tile extension. With version folders they start with
// "v<version>\", except in the Berkeley DB and SQLite schemes.
class TTileFileNameGeneratorBase final : public IInterface {
 public:
  TTileFileNameGeneratorBase(NameScheme scheme, bool with_version_folder)
      : scheme_(scheme), with_version_folder_(with_version_folder) {}

  bool GetWithVersionFolder() const { return with_version_folder_; }
  // Nothing when the version would lead out of the cache's folder: such a place holds nothing and takes nothing.
  std::optional<std::string> GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version) const;
  std::optional<std::string> GetTileFileNameByStoreString(TPoint tile, Zoom zoom, std::string_view version) const;
  // Reads the end of an absolute or relative name. Nothing when it is not of this scheme or a number is out of range.
  std::optional<ParsedTileName> GetTilePoint(std::string_view file_name) const;

 private:
  const NameScheme scheme_;
  const bool with_version_folder_;
};

using ITileFileNameGenerator = TTileFileNameGeneratorBase;

}  // namespace zav
