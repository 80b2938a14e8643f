/*
 * Turns a tile, its zoom and its version into a relative file name, and reads such names back.
 * Most schemes are a pattern that serves both writing and reading, so a change to one alters both
 * and loses touch with files already stored under the old names. The quad and sliced schemes have
 * writers of their own. The generator's methods put the version folder in front of the finished
 * name and, when reading, look for it above as many parts as the scheme's name has.
 */
#include "storage/naming/tile_file_name.h"

#include <algorithm>
#include <charconv>

#include "core/io/path.h"
#include "core/text/text.h"
#include "geometry/coord_converter.h"

namespace zav {
namespace {

using enum NameScheme;

constexpr std::string_view kMBtilesName = "MBtiles.sqlitedb";
// By twice the bit of Y plus the bit of X.
constexpr std::string_view kQuadLetters = "qrts";

// How a scheme spells its numbers. In a pattern Z is the zoom, X and Y are the tile or its block, and H and V are
// folders of 1024 columns and rows, which are written but not checked. All else stands for itself, in either case.
struct Layout {
  // Letters that stand for themselves must be lower case and separators "\", because reading
  // converts only the text to that form before comparing.
  std::string_view pattern;
  // Added to the zoom in the name: with 1, zoom 12 is written as 13.
  int first_zoom = 0;
  // A file covers 2^block_bits tiles each way. With 8, tile (1234, 2345) falls in block 4.9.
  int block_bits = 0;
};

// That of ES is its file's own name, without the padding.
constexpr Layout LayoutOf(NameScheme scheme) {
  switch (scheme) {
    case kZAV:
      return {R"(zZ\H\xX\V\yY)", 1};
    case kES:
      return {"Z-X-Y", 1};
    case kGM1:
      return {R"(zZ\Y\X)"};
    case kGM2:
      return {R"(zZ\Y_X)"};
    case kGM3:
      return {R"(Z\Y\X)"};
    case kMobAt:
      return {R"(Z\X\Y)"};
    default:
      return {R"(zZ\H\V\X.Y)", 1, 8};
  }
}

bool HasVersionFolders(NameScheme scheme) { return scheme != kBerkeleyDB && scheme != kSQLite; }

// Shifts in zeros, also for a negative number. A shift by 32 or more is undefined in C++, so it is
// answered with 0 here; `bits` must not be negative.
int32_t Shr(int32_t number, int bits) {
  return bits < 32 ? static_cast<int32_t>(static_cast<uint32_t>(number) >> bits) : 0;
}

std::string WriteLayout(const Layout& layout, TPoint tile, Zoom zoom) {
  std::string name;
  name.reserve(48);
  for (const char c : layout.pattern) {
    if (c == 'Z') {
      name += std::to_string(zoom + layout.first_zoom);
    } else if (c == 'X' || c == 'Y') {
      name += std::to_string(Shr(c == 'X' ? tile.X : tile.Y, layout.block_bits));
    } else if (c == 'H' || c == 'V') {
      name += std::to_string(Shr(c == 'H' ? tile.X : tile.Y, 10));
    } else {
      name += c;
    }
  }
  return name;
}

// Counts zooms from 1 in at least two digits: zoom 8 gives "09" and zoom 9 gives "10".
std::string PaddedZoom(Zoom zoom) { return (zoom < 9 ? "0" : "") + std::to_string(zoom + 1); }

std::string WriteQuadName(TPoint tile, Zoom zoom) {
  std::string name = PaddedZoom(zoom) + "\\t";
  // One letter for each zoom level, from the highest bit down. For tile (1234, 2345) at zoom 12
  // the top bits are X 0 and Y 1, index 2, so "t"; the next are X 1 and Y 0, index 1, so "r". Zoom
  // 0 leaves just the leading "t".
  for (int bit = zoom - 1; bit >= 0; --bit) name += kQuadLetters[(Shr(tile.Y, bit) & 1) * 2 + (Shr(tile.X, bit) & 1)];
  return name;
}

// The number at `level` of the tile that holds `number` at `zoom`, in as many digits as that level needs.
std::string PaddedAtLevel(int32_t number, Zoom zoom, int level) {
  // The levels at which the largest number gains a digit: level 6 ends at 63, level 7 at 127. At
  // zoom 12, column 1234 at level 7 is 1234 >> 5 = 38, written as "038".
  constexpr int kFirstLevelOfWidth[] = {4, 7, 10, 14, 17, 20};
  std::string text = std::to_string(Shr(number, zoom - level));
  const size_t width = 1 + std::ranges::count_if(kFirstLevelOfWidth, [&](int first) { return level >= first; });
  if (width == 1) return text;
  text.insert(0, width, '0');
  return text.substr(text.size() - width);
}

std::string WriteSlicedName(TPoint tile, Zoom zoom) {
  const auto pair = [&](int level, const char* between) {
    return PaddedAtLevel(tile.X, zoom, level) + between + PaddedAtLevel(tile.Y, zoom, level);
  };
  // From zoom 10 on, the top folder names the tile's ancestor at level 9, whose one-based number
  // is the "10". For (1234, 2345) at zoom 12 that is 1234 >> 3 = 154 and 2345 >> 3 = 293.
  std::string name = zoom >= 10 ? "10-" + pair(9, "-") + '\\' : "";
  name += PaddedZoom(zoom) + '\\';
  // The ancestor five levels up groups 32 x 32 tiles. The letter follows the zoom: 60 + 6 is "B",
  // 60 + 12 is "H".
  if (zoom >= 6) name += static_cast<char>(60 + zoom) + pair(zoom - 5, "") + '\\';
  return name + PaddedZoom(zoom) + '-' + pair(zoom, "-");
}

std::string WriteName(NameScheme scheme, TPoint tile, Zoom zoom) {
  switch (scheme) {
    case kGMV:
      return WriteQuadName(tile, zoom);
    case kES:
      return WriteSlicedName(tile, zoom);
    case kMBtiles:
      return std::string(kMBtilesName);
    case kSQLite:
      return WriteLayout(LayoutOf(scheme), tile, zoom) + ".sqlitedb";
    default:
      return WriteLayout(LayoutOf(scheme), tile, zoom);
  }
}

// The last `count` parts of `path`, or all that it has.
std::string_view LastParts(std::string_view path, int count) {
  // Steps back until the separator in front of the wanted parts, which is left out. `count` must
  // be at least 1.
  size_t start = path.size();
  while (start > 0 && !(IsPathDelimiter(path[start - 1]) && --count == 0)) --start;
  return path.substr(start);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A lone dot is no extension.
bool IsExtensionOrEmpty(std::string_view rest) { return rest.empty() || (rest.size() > 1 && rest[0] == '.'); }

// Cuts the leading digits off `text`. Nothing when there are none or they make more than `limit`.
std::optional<int32_t> TakeNumber(std::string_view& text, int32_t limit) {
  uint32_t number = 0;
  // An unsigned target makes from_chars refuse a minus sign. Leading zeros are accepted, which
  // lets padded names be read by a plain pattern.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(end - text.data());
  return error == std::errc() && number <= static_cast<uint32_t>(limit) ? std::optional<int32_t>(number) : std::nullopt;
}

std::optional<ParsedTileName> ReadLayout(const Layout& layout, std::string_view text) {
  ParsedTileName parsed;
  for (const char c : layout.pattern) {
    if (c == 'Z') {
      const auto zoom = TakeNumber(text, kMaxZoom + layout.first_zoom);
      // Where zooms count from 1, a written 0 names no zoom.
      if (!zoom || *zoom < layout.first_zoom) return std::nullopt;
      parsed.zoom = static_cast<Zoom>(*zoom - layout.first_zoom);
    } else if (c == 'X' || c == 'Y') {
      // The limit keeps the shift back to tile numbers from overflowing. Block 4.9 gives tile
      // (1024, 2304), the first one in it.
      const auto number = TakeNumber(text, INT32_MAX >> layout.block_bits);
      if (!number) return std::nullopt;
      (c == 'X' ? parsed.tile.X : parsed.tile.Y) = *number << layout.block_bits;
    } else if (c == 'H' || c == 'V') {
      if (!TakeNumber(text, INT32_MAX)) return std::nullopt;
    } else {
      if (text.empty() || (IsPathDelimiter(text[0]) ? '\\' : AsciiLower(text[0])) != c) return std::nullopt;
      text.remove_prefix(1);
    }
  }
  return IsExtensionOrEmpty(text) ? std::optional(parsed) : std::nullopt;
}

// Takes the zoom from the number of letters and not from the folder. Each letter doubles the
// numbers and adds its quadrant: "ttr" goes from (0, 0) to (0, 1) to (1, 2), at zoom 2.
std::optional<ParsedTileName> ReadQuadName(std::string_view name) {
  const std::string_view letters = name.substr(0, name.find('.'));
  if (!StartsText(letters, "t") || letters.size() > kMaxZoom + 1u) return std::nullopt;
  ParsedTileName parsed;
  for (const char letter : letters.substr(1)) {
    const size_t quadrant = kQuadLetters.find(AsciiLower(letter));
    if (quadrant == std::string_view::npos) return std::nullopt;
    parsed.tile = {parsed.tile.X * 2 + static_cast<int>(quadrant % 2),
                   parsed.tile.Y * 2 + static_cast<int>(quadrant / 2)};
    ++parsed.zoom;
  }
  return IsExtensionOrEmpty(name.substr(letters.size())) ? std::optional(parsed) : std::nullopt;
}

int CountParts(std::string_view name) { return 1 + static_cast<int>(std::ranges::count(name, '\\')); }

std::optional<ParsedTileName> ReadName(NameScheme scheme, std::string_view path) {
  if (scheme == kGMV) return ReadQuadName(LastParts(path, 1));
  if (scheme == kMBtiles) return LastParts(path, 1) == kMBtilesName ? std::optional(ParsedTileName()) : std::nullopt;
  const Layout layout = LayoutOf(scheme);
  return ReadLayout(layout, LastParts(path, CountParts(layout.pattern)));
}

// From the folder above the last `own_parts` of `path`.
std::string_view VersionAbove(std::string_view path, int own_parts) {
  // What is left ends in a separator, which is cut off before the folder's name is taken. From
  // "v5\z13\1\x1234\2\y2345" with five own parts, "v5\" is left and the version is "5".
  path.remove_suffix(LastParts(path, own_parts).size());
  if (path.empty()) return {};
  const std::string_view folder = LastParts(path.substr(0, path.size() - 1), 1);
  return !folder.empty() && AsciiLower(folder[0]) == 'v' ? folder.substr(1) : std::string_view();
}

bool LeadsUpwards(std::string_view version) {
  // The added separators make ".." count only as a whole part: "a/../b" is caught, "a..b" is not.
  return ('\\' + ReplaceAll(version, "/", "\\") + '\\').find(R"(\..\)") != std::string::npos;
}

}  // namespace

std::optional<std::string> TTileFileNameGeneratorBase::GetTileFileName(TPoint tile, Zoom zoom,
                                                                       const Ref<IMapVersionInfo>& version) const {
  // Existing MBtiles caches keep the empty version in a folder too.
  if (scheme_ == kMBtiles && with_version_folder_ && version && version->GetStoreString().empty()) {
    // GetTilePoint reads the bare "v" back as the empty version.
    return "v\\" + WriteName(scheme_, tile, zoom);
  }
  return GetTileFileNameByStoreString(tile, zoom, StoreStringOf(version));
}

std::optional<std::string> TTileFileNameGeneratorBase::GetTileFileNameByStoreString(TPoint tile, Zoom zoom,
                                                                                    std::string_view version) const {
  // Comes before the check for "..", as a version that is not written into the name cannot lead
  // anywhere.
  if (!with_version_folder_ || !HasVersionFolders(scheme_) || version.empty()) return WriteName(scheme_, tile, zoom);
  if (LeadsUpwards(version)) return std::nullopt;
  return 'v' + std::string(version) + '\\' + WriteName(scheme_, tile, zoom);
}

std::optional<ParsedTileName> TTileFileNameGeneratorBase::GetTilePoint(std::string_view file_name) const {
  std::optional<ParsedTileName> parsed = ReadName(scheme_, file_name);
  if (parsed && with_version_folder_ && HasVersionFolders(scheme_)) {
    // The parts are counted on the name written anew, because in the sliced scheme they depend on
    // the zoom: two below zoom 6, three up to zoom 9 and four from zoom 10.
    parsed->version = VersionAbove(file_name, CountParts(WriteName(scheme_, parsed->tile, parsed->zoom)));
  }
  return parsed;
}

}  // namespace zav
