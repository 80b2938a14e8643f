/*
 * Manages the pixel memory and clip rectangle of a drawable bitmap, replacing both when the size
 * changes.
 */
#include "imaging/bitmap32.h"

#include <algorithm>

#include "core/exception.h"

namespace zav {

TBitmap32::TBitmap32(Ref<IBitmap32StaticFactory> factory) : factory_(std::move(factory)) { Assert(factory_); }

void TBitmap32::SetSize(TPoint size, bool clear) {
  // An equal size keeps the old pixels, even when `clear` is true.
  if (size == GetSize()) return;
  if (size.X == 0 || size.Y == 0) {
    surface_ = nullptr;
  } else {
    surface_ = clear ? factory_->BuildEmptyClear(size, 0) : factory_->BuildEmpty(size);
  }
  SetClipRect({0, 0, size.X, size.Y});
}

void TBitmap32::SetClipRect(TRect rect) {
  const TPoint size = GetSize();
  // On a bitmap 256 wide, -10 to 300 becomes 0 to 256.
  clip_ = {std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, size.X), std::min(rect.Bottom, size.Y)};
}

void AssignStaticToBitmap32(TBitmap32& target, const IBitmap32Static& source) {
  // Clearing would be wasted, as the copy overwrites every pixel.
  target.SetSize(source.GetSize(), false);
  std::ranges::copy(source.Pixels(), target.Pixels().begin());
}

}  // namespace zav
