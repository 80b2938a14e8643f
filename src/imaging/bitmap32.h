// A bitmap to draw into. Its memory is a static bitmap, so the finished picture is handed on without a copy.
#pragma once

#include "imaging/bitmap32_static_factory.h"

namespace zav {

// Starts at 0 x 0. Belongs to one thread.
class TBitmap32 {
 public:
  explicit TBitmap32(Ref<IBitmap32StaticFactory> factory = MakeRef<TBitmap32StaticFactorySimple>());
  TBitmap32(const TBitmap32&) = delete;
  TBitmap32& operator=(const TBitmap32&) = delete;

  TPoint GetSize() const { return surface_ ? surface_->GetSize() : TPoint{}; }
  // Another size takes new memory, transparent black unless `clear` is false, and resets the clip rectangle.
  // A side of 0 empties the bitmap.
  void SetSize(TPoint size, bool clear = true);

  // The part that transfers may change; it never reaches outside the bitmap.
  TRect GetClipRect() const { return clip_; }
  void SetClipRect(TRect rect);

  std::span<TColor32> Pixels() { return surface_ ? surface_->WritablePixels() : std::span<TColor32>(); }
  std::span<TColor32> Row(int y) { return surface_->WritableRow(y); }

  // Nil at size 0 x 0. It shares the pixels, so draw no more until the size has changed.
  Ref<IBitmap32Static> GetStaticBitmap() const { return surface_; }

 private:
  const Ref<IBitmap32StaticFactory> factory_;
  Ref<WritableBitmap> surface_;
  TRect clip_;
};

using TBitmap32ByStaticBitmap = TBitmap32;

// Gives `target` the size and the pixels of `source`.
void AssignStaticToBitmap32(TBitmap32& target, const IBitmap32Static& source);

}  // namespace zav
