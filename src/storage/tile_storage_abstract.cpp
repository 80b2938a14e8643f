/*
 * Supplies what the storages have in common: file names, names for the log and the way back from
 * such a name to a tile, and the frame for rectangle queries. A storage passes MakeRectInfo a
 * filler, often made by TileByTile from its own lookup of one tile. The frame checks access and
 * size before the filler runs.
 */
#include "storage/tile_storage_abstract.h"

#include "core/io/path.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "geometry/tile_iterator.h"

namespace zav {
namespace {

// Bounds the array of one answer to 2048 * 2048 = 4194304 items.
constexpr int kMaxRectSide = 2048;

// Reads "x5\y7.jpg" after the last folder of that zoom.
std::optional<TPoint> ParseLogName(std::string_view name, Zoom zoom) {
  const std::string zoom_folder = Format("\\z%d\\", zoom + 1);
  std::string rest = '\\' + std::string(name);
  // Keeps the folder's last separator. At zoom 4, "c\z5\x3\y7.jpg" becomes "\x3\y7.jpg", which
  // reads as column 3 and row 7.
  if (const size_t at = rest.rfind(zoom_folder); at != std::string::npos) rest.erase(0, at + zoom_folder.size() - 1);

  const size_t slash = rest.find('\\', 1);
  const size_t point = rest.find('.', slash);
  // A point right after the slash would make the length of the row text wrap around, hence the
  // minimum distance of 2.
  if (!rest.starts_with("\\x") || point == std::string::npos || point < slash + 2) return std::nullopt;
  const auto x = TryStrToInt(rest.substr(2, slash - 2));
  const auto y = TryStrToInt(rest.substr(slash + 2, point - slash - 2));
  return x && y ? std::optional(TPoint{*x, *y}) : std::nullopt;
}

}  // namespace

TTileStorageAbstract::TTileStorageAbstract(TTileStorageAbilities abilities, StorageSetup setup)
    : setup_(std::move(setup)), state_(MakeRef<TStorageStateInternal>(abilities)) {
  // The other methods use both without a check.
  Assert(setup_.converter && setup_.content_type);
}

std::string TTileStorageAbstract::GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                  bool resolve_stored) {
  if (!setup_.name_generator) return setup_.path;
  // A storage's GetTileInfo must not ask for a resolved name in turn, or the two would call each
  // other without end.
  const Ref<ITileInfoBasic> info = resolve_stored ? GetTileInfo(tile, zoom, version, tiwVersion) : nullptr;
  const auto name =
      setup_.name_generator->GetTileFileName(tile, zoom, info && info->IsStored() ? info->GetVersionInfo() : version);
  return name ? setup_.path + *name + TileFileExt() : std::string();
}

std::string TTileStorageAbstract::GetTileNameForLog(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                    bool with_version) {
  std::string name = GetTileFileName(tile, zoom, version, false);
  if (!GetIsFileCache() || !setup_.name_generator) {
    // Folders count zooms from 1, so zoom 4 is written as z5. ParseLogName relies on the same
    // form.
    name = IncludeTrailingPathDelimiter(name) + Format("z%d\\x%d\\y%d%s", zoom + 1, tile.X, tile.Y, TileFileExt());
  }
  if (with_version && version) name += " ::" + version->GetStoreString();
  return name;
}

std::optional<TPoint> TTileStorageAbstract::GetTileXYFromNameForLog(std::string_view name, Zoom zoom) {
  if (GetIsFileCache() && setup_.name_generator) {
    const auto parsed = setup_.name_generator->GetTilePoint(name);
    // A name that the generator reads as another zoom still gets a try as a log name.
    if (parsed && parsed->zoom == zoom) return parsed->tile;
  }
  const size_t at = name.find(setup_.path);
  const auto tile = ParseLogName(at == std::string_view::npos ? name : name.substr(at + setup_.path.size()), zoom);
  if (!tile) FailAssertion(name);
  return tile;
}

Ref<ITileRectInfo> TTileStorageAbstract::MakeRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                      const RectFiller& fill) const {
  if (!CanRead()) return nullptr;
  // Cutting to the map must come before the size test, so that a huge rectangle with a small part
  // on the map is still answered.
  setup_.converter->CheckTileRect(rect, zoom);
  if (rect.IsEmpty() || rect.Width() > kMaxRectSide || rect.Height() > kMaxRectSide) return nullptr;
  // All items start as "not exists", so a filler needs to write only the tiles and markers it
  // finds.
  TArrayOfTileInfoShortInternal items(static_cast<size_t>(rect.Width() * rect.Height()),
                                      {0, TTileInfoType::kNotExists});
  fill(rect, zoom, items);
  return MakeRef<TTileRectInfoShort>(rect, zoom, version, setup_.content_type, std::move(items));
}

TTileStorageAbstract::RectFiller TTileStorageAbstract::TileByTile(
    std::function<Ref<ITileInfoBasic>(TPoint, Zoom)> find) {
  // The filler owns the lookup function, but whatever that function refers to must outlive the
  // filler.
  return [find = std::move(find)](const TRect& rect, Zoom zoom, TArrayOfTileInfoShortInternal& items) {
    TTileIteratorByRect tiles(rect);
    while (const std::optional<TPoint> tile = tiles.Next()) {
      const Ref<ITileInfoBasic> info = find(*tile, zoom);
      if (info && info->IsStored()) items[TileIndexInRect(rect, *tile)] = {info->GetLoadDate(), info->GetInfoType()};
    }
  };
}

}  // namespace zav
