// The maker of every image loader and saver.
#pragma once

#include "core/performance_counter.h"
#include "imaging/bitmap32_static_factory.h"
#include "imaging/codecs/bitmap_tile_codec.h"

namespace zav {

// Each call makes a new object, which adds its counters to `counters` unless that is nil. The JPEG loader takes only
// JPEG; each of the other three takes all four formats.
class TBitmapTileSaveLoadFactory final : public IInterface {
 public:
  using Counters = Ref<IInternalPerformanceCounterList>;

  explicit TBitmapTileSaveLoadFactory(Ref<IBitmap32StaticFactory> bitmap_factory);

  Ref<IBitmapTileLoader> CreateBmpLoader(const Counters& counters = nullptr) const;
  Ref<IBitmapTileSaver> CreateBmpSaver(const Counters& counters = nullptr) const;
  Ref<IBitmapTileLoader> CreateGifLoader(const Counters& counters = nullptr) const;
  Ref<IBitmapTileSaver> CreateGifSaver(const Counters& counters = nullptr) const;
  Ref<IBitmapTileLoader> CreatePngLoader(const Counters& counters = nullptr) const;
  // `color_depth` is 0 for 8 bits a pixel, 1 for 24 and anything else for 32. Levels 1 to 9 compress, others do not.
  Ref<IBitmapTileSaver> CreatePngSaver(uint8_t color_depth, int compression_level,
                                       const Counters& counters = nullptr) const;
  Ref<IBitmapTileLoader> CreateJpegLoader(const Counters& counters = nullptr) const;
  Ref<IBitmapTileSaver> CreateJpegSaver(uint8_t quality, const Counters& counters = nullptr) const;

 private:
  const Ref<IBitmap32StaticFactory> bitmap_factory_;
};

using IBitmapTileSaveLoadFactory = TBitmapTileSaveLoadFactory;

}  // namespace zav
