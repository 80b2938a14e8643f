/*
 * Answers for single tiles from an array that holds a kind and a load date per tile, adding the
 * version and content type that the whole rectangle shares. The enumerator asks GetTile for one
 * tile at a time.
 */
#include "storage/tile_rect_info.h"

#include "core/exception.h"

namespace zav {
namespace {

class TEnumTileInfoShort final : public IEnumTileInfo {
 public:
  TEnumTileInfoShort(Ref<const ITileRectInfo> info, Ref<ITileIterator> tiles)
      : info_(std::move(info)), tiles_(std::move(tiles)) {}

  std::optional<TTileInfo> Next() override {
    const std::optional<TPoint> tile = tiles_->Next();
    return tile ? std::optional(info_->GetTile(*tile)) : std::nullopt;
  }

 private:
  // This reference keeps the rectangle's data alive for as long as the enumerator is in use.
  const Ref<const ITileRectInfo> info_;
  const Ref<ITileIterator> tiles_;
};

}  // namespace

TTileRectInfoShort::TTileRectInfoShort(TRect rect, Zoom zoom, Ref<IMapVersionInfo> version,
                                       Ref<IContentTypeInfoBasic> content_type, TArrayOfTileInfoShortInternal items)
    : rect_(rect),
      zoom_(zoom),
      version_(std::move(version)),
      content_type_(std::move(content_type)),
      items_(std::move(items)) {
  // Dividing avoids an overflow in width times height: 3 by 2 tiles pass with 6 items, as 3 <= 6 /
  // 2, and fail with 5. The test for empty comes first, against a height of 0.
  Assert(rect_.IsEmpty() || rect_.Width() <= std::ssize(items_) / rect_.Height());
}

TTileInfo TTileRectInfoShort::GetTile(TPoint tile) const {
  // The index below is valid only inside the rectangle.
  if (!rect_.Contains(tile)) return {.Tile = tile, .Zoom = zoom_};
  const TTileInfoShortInternal& item = items_[TileIndexInRect(rect_, tile)];
  return {.Tile = tile,
          .LoadDate = item.LoadDate,
          .VersionInfo = version_,
          .ContentType = content_type_,
          .Zoom = zoom_,
          .InfoType = item.InfoType};
}

Ref<IEnumTileInfo> TTileRectInfoShort::GetEnum(Ref<ITileIterator> tiles) const {
  Assert(tiles);
  return MakeRef<TEnumTileInfoShort>(this, std::move(tiles));
}

}  // namespace zav
