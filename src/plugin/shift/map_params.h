// What the shift window reads and changes of a map. Changes last until the maps are unloaded; none is written to disk.
#pragma once

#include <optional>
#include <string>

#include "maps/map_type.h"
#include "plugin/shift/shift_saver.h"

namespace zav {

// The name that the map's shifts are saved under. It comes from the package, so that it survives a change of the
// cache folder.
std::optional<std::string> CacheNameOf(const TMapType& map);

// The available versions, one a line, are those stored for the tiles that were drawn last.
std::optional<std::string> ReadMapParam(const TMapType& map, MapParam param, TRect drawn_tiles, Zoom zoom);

// Returns whether the value changed. A change of letter case alone is none.
bool WriteMapParam(const TMapType& map, MapParam param, const std::string& text);

}  // namespace zav
