// PNG, GIF and BMP through FreeImage.
#pragma once

#include "core/exception.h"
#include "core/performance_counter.h"
#include "imaging/bitmap32_static_factory.h"
#include "imaging/codecs/bitmap_tile_codec.h"

namespace zav {

class EBitmapTileFreeImageLoader : public Exception {
 public:
  using Exception::Exception;
};

class EBitmapTileFreeImageSaver : public Exception {
 public:
  using Exception::Exception;
};

// Tells the format from the bytes, since servers send JPEG under the name of PNG. Takes PNG, GIF, BMP and JPEG.
class TBitmapTileFreeImageLoader final : public IBitmapTileLoader {
 public:
  TBitmapTileFreeImageLoader(Ref<IInternalPerformanceCounter> counter, Ref<IBitmap32StaticFactory> bitmap_factory);

  Ref<IBitmap32Static> Load(const IBinaryData& data) const override;

 private:
  const Ref<IInternalPerformanceCounter> counter_;
  const Ref<IBitmap32StaticFactory> bitmap_factory_;
  const Ref<IBitmapTileLoader> jpeg_loader_;
};

// What a saver writes, in FreeImage's own codes.
struct FreeImageOutput {
  static FreeImageOutput Bmp();
  static FreeImageOutput Gif();
  static FreeImageOutput Png(uint8_t color_depth, int compression_level);

  int format;
  int bits_per_pixel;
  int flags;
};

// Only 32 bits a pixel keep alpha. At 8 bits, pure green becomes the transparent colour.
class TBitmapTileFreeImageSaver final : public IBitmapTileSaver {
 public:
  TBitmapTileFreeImageSaver(Ref<IInternalPerformanceCounter> counter, FreeImageOutput output);

  Ref<IBinaryData> Save(const IBitmap32Static& bitmap) const override;

 private:
  const Ref<IInternalPerformanceCounter> counter_;
  const FreeImageOutput output_;
};

}  // namespace zav
