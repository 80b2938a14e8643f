// The loader that tells formats apart, and so reaches every image decoder.
#include "imaging/codecs/bitmap_tile_save_load_factory.h"

namespace {

// A JPEG may claim any size, and only its decoder finds out that the pixels are missing.
class SmallBitmaps final : public zav::IBitmap32StaticFactory {
 public:
  zav::Ref<zav::WritableBitmap> BuildEmpty(zav::TPoint size) override {
    zav::Assert(size.X <= 1024 && size.Y <= 1024);
    return zav::MakeRef<zav::TBitmap32StaticFactorySimple>()->BuildEmpty(size);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  static const auto loader = MakeRef<TBitmapTileSaveLoadFactory>(MakeRef<SmallBitmaps>())->CreatePngLoader();
  IgnoreErrors([&] { loader->Load(*TBinaryData::Create(ByteSpan(data, size))); });
  return 0;
}
