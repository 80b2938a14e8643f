/*
 * Builds the store string of a structured version from its parts, in the form that
 * TMapVersionFactoryGE parses.
 */
#include "storage/versions/map_version.h"

namespace zav {
namespace {

// Path "cache", number 3 and date "2012" give "cache\3[2012]"; without the path it is "3[2012]",
// with no leading backslash.
std::string JoinParts(uint16_t server_number, const std::string& tile_date, std::string text) {
  if (server_number != 0) text += (text.empty() ? "" : "\\") + std::to_string(server_number);
  if (!tile_date.empty()) text += '[' + tile_date + ']';
  return text;
}

}  // namespace

// The base is initialized first, so JoinParts still sees the date and path before they are moved
// into the fields.
TMapVersionInfoGE::TMapVersionInfoGE(uint16_t server_number, std::string tile_date, std::string path)
    : IMapVersionInfo(JoinParts(server_number, tile_date, path), false),
      server_number_(server_number),
      tile_date_(std::move(tile_date)),
      path_(std::move(path)) {}

}  // namespace zav
