// Makers of static bitmaps. Safe from any thread.
#pragma once

#include "core/object_pool.h"
#include "imaging/bitmap32_static.h"

namespace zav {

// The precondition of every factory: each side is 1 to 65535, and the pixels take less than 1 GiB.
void AssertBitmapSize(TPoint size);

// The results are never nil. A size near the limit may well raise std::bad_alloc.
class IBitmap32StaticFactory : public virtual IInterface {
 public:
  // The pixels are undefined: fill every one.
  virtual Ref<WritableBitmap> BuildEmpty(TPoint size) = 0;
  Ref<WritableBitmap> BuildEmptyClear(TPoint size, TColor32 color);
  // Copies width x height pixels.
  Ref<IBitmap32Static> Build(TPoint size, const TColor32* pixels);
};

// Every bitmap comes from the heap.
class TBitmap32StaticFactorySimple final : public IBitmap32StaticFactory {
 public:
  Ref<WritableBitmap> BuildEmpty(TPoint size) override;
};

// Recycles bitmaps of the usual tile size. They may outlive the pool.
class TObjectPoolBitmap32Standart final : public TObjectPoolBase {
 public:
  TObjectPoolBitmap32Standart(const Ref<IInternalPerformanceCounterList>& counters, Ref<IReadWriteSync> lock,
                              const Ref<INotifierTime>& time_notifier);

  static constexpr TPoint GetSize() { return {256, 256}; }
  // The bitmap still holds its last user's pixels.
  Ref<WritableBitmap> Build();
};

using IObjectPoolBitmap32Standart = TObjectPoolBitmap32Standart;

// Tile-sized bitmaps come from a pool, all others from the heap.
class TBitmap32StaticFactory final : public IBitmap32StaticFactory {
 public:
  TBitmap32StaticFactory(const Ref<IInternalPerformanceCounterList>& counters, Ref<IReadWriteSync> lock,
                         const Ref<INotifierTime>& time_notifier);

  Ref<WritableBitmap> BuildEmpty(TPoint size) override;

 private:
  const Ref<IObjectPoolBitmap32Standart> pool_;
  const Ref<IBitmap32StaticFactory> heap_ = MakeRef<TBitmap32StaticFactorySimple>();
};

}  // namespace zav
