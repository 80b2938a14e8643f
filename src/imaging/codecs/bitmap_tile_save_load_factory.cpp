/*
 * Picks the codec class, output settings and performance counter for each image format and hands
 * back a ready loader or saver. BMP, GIF and PNG share two helpers and differ only in the counter
 * list's name and, for savers, the output form; JPEG has classes of its own. Loaders share the
 * bitmap factory given at construction, while savers need none.
 */
#include "imaging/codecs/bitmap_tile_save_load_factory.h"

#include "imaging/codecs/free_image_codec.h"
#include "imaging/codecs/jpeg_codec.h"

namespace zav {
namespace {

using Counters = TBitmapTileSaveLoadFactory::Counters;

constexpr char kBmpCounters[] = "FreeImage/Bmp";
constexpr char kGifCounters[] = "FreeImage/Gif";
constexpr char kPngCounters[] = "FreeImage/Png";

// Lets the callers below chain calls on the list without a check for nil.
Counters OrFake(const Counters& counters) { return counters ? counters : MakeFakePerformanceCounterList(); }

// The loader is not told a format, since it detects that from the bytes: `list` only decides where
// its time is counted.
Ref<IBitmapTileLoader> FreeImageLoader(const Counters& counters, const char* list,
                                       Ref<IBitmap32StaticFactory> factory) {
  return MakeRef<TBitmapTileFreeImageLoader>(
      OrFake(counters)->CreateAndAddNewSubList(list)->CreateAndAddNewCounter("Load"), std::move(factory));
}

Ref<IBitmapTileSaver> FreeImageSaver(const Counters& counters, const char* list, FreeImageOutput output) {
  return MakeRef<TBitmapTileFreeImageSaver>(
      OrFake(counters)->CreateAndAddNewSubList(list)->CreateAndAddNewCounter("Save"), output);
}

}  // namespace

TBitmapTileSaveLoadFactory::TBitmapTileSaveLoadFactory(Ref<IBitmap32StaticFactory> bitmap_factory)
    : bitmap_factory_(std::move(bitmap_factory)) {
  // Tests the member, as the parameter has been moved from by now.
  Assert(bitmap_factory_);
}

Ref<IBitmapTileLoader> TBitmapTileSaveLoadFactory::CreateBmpLoader(const Counters& counters) const {
  return FreeImageLoader(counters, kBmpCounters, bitmap_factory_);
}

Ref<IBitmapTileSaver> TBitmapTileSaveLoadFactory::CreateBmpSaver(const Counters& counters) const {
  return FreeImageSaver(counters, kBmpCounters, FreeImageOutput::Bmp());
}

Ref<IBitmapTileLoader> TBitmapTileSaveLoadFactory::CreateGifLoader(const Counters& counters) const {
  return FreeImageLoader(counters, kGifCounters, bitmap_factory_);
}

Ref<IBitmapTileSaver> TBitmapTileSaveLoadFactory::CreateGifSaver(const Counters& counters) const {
  // Eight bits a pixel, so the saver quantises the colours to a palette and makes pure green
  // entries transparent.
  return FreeImageSaver(counters, kGifCounters, FreeImageOutput::Gif());
}

Ref<IBitmapTileLoader> TBitmapTileSaveLoadFactory::CreatePngLoader(const Counters& counters) const {
  return FreeImageLoader(counters, kPngCounters, bitmap_factory_);
}

Ref<IBitmapTileSaver> TBitmapTileSaveLoadFactory::CreatePngSaver(uint8_t color_depth, int compression_level,
                                                                 const Counters& counters) const {
  // For example, depth 1 with level 6 gives 24 bits and the default zlib compression.
  return FreeImageSaver(counters, kPngCounters, FreeImageOutput::Png(color_depth, compression_level));
}

Ref<IBitmapTileLoader> TBitmapTileSaveLoadFactory::CreateJpegLoader(const Counters& counters) const {
  // The counter goes straight into the caller's list, with no sub-list.
  return MakeRef<TLibJpegTileLoader>(OrFake(counters)->CreateAndAddNewCounter("LibJPEG/LoadStream"), bitmap_factory_);
}

Ref<IBitmapTileSaver> TBitmapTileSaveLoadFactory::CreateJpegSaver(uint8_t quality, const Counters& counters) const {
  return MakeRef<TLibJpegTileSaver>(OrFake(counters)->CreateAndAddNewCounter("LibJPEG/SaveStream"), quality);
}

}  // namespace zav
