// The loader that tells formats apart, and so reaches every image decoder.
#include <zlib.h>

#include <cstdlib>

#include "archive/decoded_size.h"
#include "imaging/codecs/bitmap_tile_save_load_factory.h"

namespace {

// Each loader weighs the size that a file claims against its bytes and the decoders' ceiling before it asks for a
// bitmap, so a larger one is a fault found.
class SmallBitmaps final : public zav::IBitmap32StaticFactory {
 public:
  zav::Ref<zav::WritableBitmap> BuildEmpty(zav::TPoint size) override {
    if (!zav::FitsDecodedSize(uint64_t{static_cast<uint32_t>(size.X)} * static_cast<uint32_t>(size.Y) * 4)) abort();
    return zav::MakeRef<zav::TBitmap32StaticFactorySimple>()->BuildEmpty(size);
  }
};

// Gives each chunk of a PNG its right checksum, without which no change would get past the decoder's first look.
std::string WithPngChecksums(std::string file) {
  if (!file.starts_with("\x89PNG")) return file;
  const zav::ByteSpan bytes = zav::AsBytes(file);
  for (size_t chunk = 8; chunk + 12 <= file.size();) {
    size_t length = 0;
    for (const uint8_t byte : bytes.subspan(chunk, 4)) length = length << 8 | byte;
    if (chunk + length + 12 > file.size()) break;
    const uLong checksum = crc32_z(0, &bytes[chunk + 4], length + 4);
    chunk += length + 8;
    for (int shift = 24; shift >= 0; shift -= 8) file[chunk++] = static_cast<char>(checksum >> shift);
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  static const auto loader = MakeRef<TBitmapTileSaveLoadFactory>(MakeRef<SmallBitmaps>())->CreatePngLoader();
  IgnoreErrors([&] { loader->Load(*TBinaryData::Create(WithPngChecksums(std::string(AsText({data, size}))))); });
  return 0;
}
