/*
 * Walks the rectangle tile by tile, passing over those the sparse information does not want.
 */
#include "geometry/tile_iterator.h"

namespace zav {

int64_t TTileIteratorByRect::GetTilesTotal() const {
  if (rect_.IsEmpty()) return 0;
  const auto wanted = sparse_ ? sparse_->CountWanted(rect_) : std::nullopt;
  return wanted ? *wanted : rect_.Width() * rect_.Height();
}

std::optional<TPoint> TTileIteratorByRect::Next() {
  while (rect_.Contains(next_)) {
    const TPoint tile = next_;
    // Moves on before the tile is judged, so an unwanted one cannot stall the loop.
    if (++next_.X == rect_.Right) next_ = {rect_.Left, next_.Y + 1};
    if (!sparse_ || sparse_->IsWanted(tile)) return tile;
  }
  return std::nullopt;
}

}  // namespace zav
