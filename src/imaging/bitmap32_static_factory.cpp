#include "imaging/bitmap32_static_factory.h"

#include <algorithm>
#include <memory>

#include "core/exception.h"

namespace zav {
namespace {

constexpr int32_t kMaxSide = 65535;
constexpr int64_t kMaxPixels = 0x0FFFFFFF;
constexpr int kMinParked = 16;
constexpr int kMaxParked = 128;
constexpr TPoint kStandardSize = TObjectPoolBitmap32Standart::GetSize();

class TBitmap32StaticSimple final : public WritableBitmap {
 public:
  explicit TBitmap32StaticSimple(TPoint size)
      : block_(std::make_unique_for_overwrite<TColor32[]>(static_cast<size_t>(size.X) * size.Y)) {
    size_ = size;
    data_ = block_.get();
  }

 private:
  const std::unique_ptr<TColor32[]> block_;
};

class TBitmap32StaticStandartSize final : public TObjectFromPoolBase, public WritableBitmap {
 public:
  TBitmap32StaticStandartSize() {
    size_ = kStandardSize;
    data_ = block_;
  }

 private:
  // A bitmap made on demand is written by its loader at once; one made ahead would still lie on fresh pages, which
  // the kernel would then hand over one by one in the middle of a draw. A write to each page has them handed over
  // now, with half the traffic of a fill through caches that a draw may be using at the same time.
  void PrepareAhead() noexcept override {
    constexpr size_t kPagePixels = 4096 / sizeof(TColor32);
    for (size_t i = 0; i < std::size(block_); i += kPagePixels) block_[i] = 0;
    block_[std::size(block_) - 1] = 0;  // The block need not start on a page.
  }

  // The JPEG decoder stores fastest into rows that are aligned to its widest vectors.
  alignas(32) TColor32 block_[size_t{kStandardSize.X} * kStandardSize.Y];
};

}  // namespace

void AssertBitmapSize(TPoint size) {
  Assert(size.X >= 1 && size.X <= kMaxSide, "Bitmap width is out of range");
  Assert(size.Y >= 1 && size.Y <= kMaxSide, "Bitmap height is out of range");
  Assert(int64_t{size.X} * size.Y <= kMaxPixels, "Bitmap has too many pixels");
}

Ref<WritableBitmap> IBitmap32StaticFactory::BuildEmptyClear(TPoint size, TColor32 color) {
  Ref<WritableBitmap> bitmap = BuildEmpty(size);
  std::ranges::fill(bitmap->WritablePixels(), color);
  return bitmap;
}

Ref<IBitmap32Static> IBitmap32StaticFactory::Build(TPoint size, const TColor32* pixels) {
  Assert(pixels, "Bitmap pixels are missing");
  Ref<WritableBitmap> bitmap = BuildEmpty(size);
  std::copy_n(pixels, bitmap->Pixels().size(), bitmap->WritablePixels().data());
  return bitmap;
}

Ref<WritableBitmap> TBitmap32StaticFactorySimple::BuildEmpty(TPoint size) {
  AssertBitmapSize(size);
  return MakeRef<TBitmap32StaticSimple>(size);
}

TObjectPoolBitmap32Standart::TObjectPoolBitmap32Standart(const Ref<IInternalPerformanceCounterList>& counters,
                                                         Ref<IReadWriteSync> lock,
                                                         const Ref<INotifierTime>& time_notifier)
    : TObjectPoolBase("TObjectPoolBitmap32Standart", counters, time_notifier, std::move(lock), kMinParked, kMaxParked,
                      [] { return MakeRef<TBitmap32StaticStandartSize>(); }) {}

Ref<WritableBitmap> TObjectPoolBitmap32Standart::Build() {
  return static_cast<TBitmap32StaticStandartSize*>(PullObject().get());
}

TBitmap32StaticFactory::TBitmap32StaticFactory(const Ref<IInternalPerformanceCounterList>& counters,
                                               Ref<IReadWriteSync> lock, const Ref<INotifierTime>& time_notifier)
    : pool_(MakeRef<TObjectPoolBitmap32Standart>(counters, std::move(lock), time_notifier)) {}

Ref<WritableBitmap> TBitmap32StaticFactory::BuildEmpty(TPoint size) {
  return size == kStandardSize ? pool_->Build() : heap_->BuildEmpty(size);
}

}  // namespace zav
