/*
 * Checks the crop and cut settings once, in the constructor, so that the getters can return plain
 * values.
 */
#include "maps/package/crop_config.h"

#include "core/text/format.h"

namespace zav {
namespace {

bool IsUsable(TRect rect) {
  constexpr int kLargest = 9999;
  return rect.Left >= 0 && rect.Top >= 0 && !rect.IsEmpty() && rect.Right <= kLargest && rect.Bottom <= kLargest;
}

bool IsUsable(const TTilePostDownloadCropConfigStatic::Cut& cut) {
  // A count needs both sides, but any other single setting is enough to switch cutting on.
  return (cut.count.X > 0 && cut.count.Y > 0) || cut.size.X > 0 || cut.size.Y > 0 || !cut.to_skip.empty() ||
         cut.tile != TPoint{};
}

}  // namespace

// `cut_` is set from `is_cut_`, so `is_cut_` must stay declared before it.
TTilePostDownloadCropConfigStatic::TTilePostDownloadCropConfigStatic(TRect crop_rect, const Cut& cut)
    : crop_rect_(IsUsable(crop_rect) ? crop_rect : TRect{}), is_cut_(IsUsable(cut)), cut_(is_cut_ ? cut : Cut{}) {}

bool TTilePostDownloadCropConfigStatic::IsCutTileToSkip(TPoint piece, TPoint grid) const {
  // With 4 rows, piece (2,3) matches "(2,3)" or "(2,-1)". The 64-bit y keeps the subtraction from
  // overflowing.
  const auto listed = [&](int64_t y) { return cut_.to_skip.find(Format("(%d,%d)", piece.X, y)) != std::string::npos; };
  return listed(piece.Y) || listed(int64_t{piece.Y} - grid.Y);
}

}  // namespace zav
