/*
 * Reads and changes the cache name and the version in a map's live configuration, and lists the
 * versions that its storage holds for a range of tiles. WriteMapParam compares with the present
 * value first and empties the memory caches after a change, so that tiles cached under the old
 * value do not stay in use.
 */
#include "plugin/shift/map_params.h"

#include <set>

#include "core/text/text.h"
#include "plugin/drawing/tile_range.h"

namespace zav {
namespace {

std::optional<std::string> UnlessEmpty(std::string text) {
  return text.empty() ? std::nullopt : std::optional(std::move(text));
}

std::string ListVersions(const TMapType& map, TRect drawn_tiles, Zoom zoom) {
  if (!map.GetAllowListOfTileVersions()) return {};
  const Ref<IMapVersionInfo> current = map.GetVersionConfig()->GetVersion();
  // Neighbouring tiles often share versions; the set keeps one of each and sorts them.
  std::set<std::string, TextLess> versions;
  for (const TPoint tile : TilesToDraw(drawn_tiles, zoom)) {
    const Ref<IMapVersionListStatic> stored = map.GetTileStorage()->GetListOfTileVersions(tile, zoom, current);
    if (!stored) continue;
    for (const Ref<IMapVersionInfo>& version : *stored) versions.emplace(StoreStringOf(version));
  }
  std::string lines;
  for (const std::string& version : versions) lines += version + "\r\n";
  return lines;
}

}  // namespace

std::optional<std::string> CacheNameOf(const TMapType& map) {
  const TileStorageSettings& settings = *map.GetZmp()->GetStorageConfig();
  const std::string& name = settings.NameInCache;
  // The type code stands in for a missing name: code 5 gives ":5".
  if (name.empty()) return ':' + std::to_string(settings.CacheTypeCode);
  // "/" makes it a path but is never cut at: users' shifts are stored under such names.
  const bool is_path = name.find_first_of("\\/") != std::string::npos;
  // "cache\sat" gives "sat". In "a/b" neither separator is found, and npos + 1 is 0, so the whole
  // name stays. A path that ends in a backslash leaves nothing.
  return UnlessEmpty(is_path ? name.substr(name.find_last_of("\\:") + 1) : name);
}

std::optional<std::string> ReadMapParam(const TMapType& map, MapParam param, TRect drawn_tiles, Zoom zoom) {
  if (param == MapParam::kNameInCache) return map.GetStorageConfig()->GetNameInCache();
  if (param == MapParam::kVersion) return map.GetVersionConfig()->GetVersion()->GetStoreString();
  return UnlessEmpty(ListVersions(map, drawn_tiles, zoom));
}

bool WriteMapParam(const TMapType& map, MapParam param, const std::string& text) {
  // The list of versions cannot be written. For the other two parameters the tiles and the zoom
  // are not looked at, so empty ones will do.
  if (param == MapParam::kAvailableVersions || SameText(ReadMapParam(map, param, {}, 0).value_or(""), text)) {
    return false;
  }
  if (param == MapParam::kNameInCache) {
    map.GetStorageConfig()->SetNameInCache(text);
  } else {
    IMapVersionConfig& config = *map.GetVersionConfig();
    config.SetVersion(config.GetVersionFactory()->CreateByStoreString(text, /*show_prev_version=*/false));
  }
  map.ClearMemCaches();
  return true;
}

}  // namespace zav
