// JPEG through libjpeg-turbo, which reads and writes the bitmap's own rows.
#pragma once

#include "core/exception.h"
#include "core/performance_counter.h"
#include "imaging/bitmap32_static_factory.h"
#include "imaging/codecs/bitmap_tile_codec.h"

namespace zav {

// "ERROR [code] message" for the library's errors, and "OUTPUT [code] message" for its warnings, which fail too.
class ELibJpegException : public Exception {
 public:
  using Exception::Exception;
};

// Asked before each block of memory that the library's parts take through its small and large allocations; false
// refuses the block, as a full address space would, so that tests can show a lack of memory told from damage. The
// library's arrays of rows and of coefficients are made inside its memory manager, and are not asked about.
using JpegAllocationCheck = bool (*)(size_t bytes);

// A file whose scans would cost the decoder far more than its picture is refused, and so is a sequential one that sends
// a component twice. Raises std::bad_alloc when the library lacks memory.
class TLibJpegTileLoader final : public IBitmapTileLoader {
 public:
  TLibJpegTileLoader(Ref<IInternalPerformanceCounter> counter, Ref<IBitmap32StaticFactory> bitmap_factory,
                     JpegAllocationCheck allocation_check = nullptr)
      : counter_(std::move(counter)), bitmap_factory_(std::move(bitmap_factory)), allocation_check_(allocation_check) {}

  Ref<IBitmap32Static> Load(const IBinaryData& data) const override;

 private:
  const Ref<IInternalPerformanceCounter> counter_;
  const Ref<IBitmap32StaticFactory> bitmap_factory_;
  const JpegAllocationCheck allocation_check_;
};

// Writes baseline JPEG. Alpha is dropped.
class TLibJpegTileSaver final : public IBitmapTileSaver {
 public:
  TLibJpegTileSaver(Ref<IInternalPerformanceCounter> counter, uint8_t quality)
      : counter_(std::move(counter)), quality_(quality) {}

  Ref<IBinaryData> Save(const IBitmap32Static& bitmap) const override;

 private:
  const Ref<IInternalPerformanceCounter> counter_;
  const uint8_t quality_;
};

}  // namespace zav
