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

class TLibJpegTileLoader final : public IBitmapTileLoader {
 public:
  TLibJpegTileLoader(Ref<IInternalPerformanceCounter> counter, Ref<IBitmap32StaticFactory> bitmap_factory)
      : counter_(std::move(counter)), bitmap_factory_(std::move(bitmap_factory)) {}

  Ref<IBitmap32Static> Load(const IBinaryData& data) const override;

 private:
  const Ref<IInternalPerformanceCounter> counter_;
  const Ref<IBitmap32StaticFactory> bitmap_factory_;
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
