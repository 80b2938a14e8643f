/*
 * Combines a changed tile rectangle with another, taking the outer edges for a union and the inner
 * edges for an overlap.
 */
#include "storage/tile_key.h"

#include <algorithm>

namespace zav {

TRect TTileRect::UnionWithRect(const TRect& rect) const {
  // An empty operand must not reach min and max, where its edges would still stretch the result.
  if (rect.IsEmpty()) return rect_.IsEmpty() ? TRect{} : rect_;
  if (rect_.IsEmpty()) return rect;
  return {std::min(rect_.Left, rect.Left), std::min(rect_.Top, rect.Top), std::max(rect_.Right, rect.Right),
          std::max(rect_.Bottom, rect.Bottom)};
}

TRect TTileRect::UnionWithTileRect(const Ref<TTileRect>& other) const {
  return !other || other.get() == this ? rect_ : UnionWithRect(other->rect_);
}

std::optional<TRect> TTileRect::IntersectWithRect(const TRect& rect) const {
  // Columns 0 to 4 and 2 to 6 overlap in 2 to 4, the larger left and the smaller right edge.
  const TRect overlap{std::max(rect_.Left, rect.Left), std::max(rect_.Top, rect.Top), std::min(rect_.Right, rect.Right),
                      std::min(rect_.Bottom, rect.Bottom)};
  return overlap.IsEmpty() ? std::nullopt : std::optional(overlap);
}

std::optional<TRect> TTileRect::IntersectWithTileRect(const Ref<TTileRect>& other) const {
  if (!other) return std::nullopt;
  return other.get() == this ? rect_ : IntersectWithRect(other->rect_);
}

}  // namespace zav
