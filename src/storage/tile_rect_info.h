// The kinds and load dates of all tiles of a rectangle. Immutable, and so safe from any thread.
#pragma once

#include <vector>

#include "geometry/tile_iterator.h"
#include "storage/tile_info.h"

namespace zav {

struct TTileInfoShortInternal {
  TDateTime LoadDate = 0;
  TTileInfoType InfoType = TTileInfoType::kUnknown;
};

// Row by row.
using TArrayOfTileInfoShortInternal = std::vector<TTileInfoShortInternal>;

// The place in such an array of a tile that lies in `rect`.
inline size_t TileIndexInRect(const TRect& rect, TPoint tile) {
  return static_cast<size_t>((tile.Y - rect.Top) * rect.Width() + (tile.X - rect.Left));
}

class TTileRectInfoShort final : public IInterface {
 public:
  TTileRectInfoShort(TRect rect, Zoom zoom, Ref<IMapVersionInfo> version, Ref<IContentTypeInfoBasic> content_type,
                     TArrayOfTileInfoShortInternal items);

  TRect GetTileRect() const { return rect_; }
  Zoom GetZoom() const { return zoom_; }
  // Without size and data; of unknown type outside the rectangle.
  TTileInfo GetTile(TPoint tile) const;
  // GetTile of each tile that `tiles` yields.
  Ref<IEnumTileInfo> GetEnum(Ref<ITileIterator> tiles) const;

 private:
  const TRect rect_;
  const Zoom zoom_;
  const Ref<IMapVersionInfo> version_;
  const Ref<IContentTypeInfoBasic> content_type_;
  const TArrayOfTileInfoShortInternal items_;
};

using ITileRectInfo = TTileRectInfoShort;

}  // namespace zav
