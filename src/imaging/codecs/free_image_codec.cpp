#include "imaging/codecs/free_image_codec.h"

#include <FreeImage.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "imaging/codecs/bmp_form.h"
#include "imaging/codecs/image_header.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/png_chunks.h"

namespace zav {
namespace {

struct Closer {
  void operator()(FIBITMAP* image) const { FreeImage_Unload(image); }
  void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};

using Image = std::unique_ptr<FIBITMAP, Closer>;
using Memory = std::unique_ptr<FIMEMORY, Closer>;

// The plug-in table is made at first use and freed with the module.
void UseLibrary() {
  struct Library {
    // With FALSE it would search the disk for plug-ins, changing the host's working folder to do so.
    Library() { FreeImage_Initialise(TRUE); }
    ~Library() { FreeImage_DeInitialise(); }
  };
  static const Library library;
}

template <class Error>
Image Require(FIBITMAP* image, const char* failure) {
  if (!image) throw Error(failure);
  return Image(image);
}

// FreeImage keeps its rows bottom-up.
BYTE* RowFromTop(const Image& image, int y) {
  return FreeImage_GetScanLine(image.get(), static_cast<int>(FreeImage_GetHeight(image.get())) - 1 - y);
}

TPoint SizeOf(const Image& image) {
  return {static_cast<int32_t>(FreeImage_GetWidth(image.get())),
          static_cast<int32_t>(FreeImage_GetHeight(image.get()))};
}

// Pixels of 16 or 32 bits, which the decoder hands on as they lie in the file.
Ref<IBitmap32Static> ThroughMasks(IBitmap32StaticFactory& factory, const Image& image, const BmpMasks& masks) {
  Ref<WritableBitmap> bitmap = factory.BuildEmpty(SizeOf(image));
  const unsigned bytes_per_pixel = FreeImage_GetBPP(image.get()) / 8;
  for (int y = 0; y < bitmap->GetSize().Y; ++y) {
    const BYTE* word = RowFromTop(image, y);
    for (TColor32& pixel : bitmap->WritableRow(y)) {
      uint32_t value = 0;
      std::memcpy(&value, word, bytes_per_pixel);  // Little-endian, as the file keeps them.
      pixel = masks.Apply(value);
      word += bytes_per_pixel;
    }
  }
  return bitmap;
}

// The bytes that the decoder gets, and what it leaves to be done to its pixels.
struct Input {
  ByteSpan bytes;
  std::optional<BmpMasks> masks;
};

// Nothing for a file not worth decoding. Also keeps tiles away from the library's other decoders.
std::optional<Input> InputFor(FREE_IMAGE_FORMAT format, ByteSpan file, std::string& rewritten) {
  if (format == FIF_PNG) {
    const std::optional<ByteSpan> bytes = PngForDecoder(file, rewritten);
    if (bytes && HasRoomForPngPixels(*bytes)) return Input{*bytes, std::nullopt};
  } else if (format == FIF_BMP) {
    const std::optional<BmpForDecoder> form = ToBmpForDecoder(file, rewritten);
    if (form && HasRoomForBmpPixels(form->bytes)) return Input{form->bytes, form->masks};
  } else if (format == FIF_GIF && HasRoomForGifPixels(file)) {
    return Input{file, std::nullopt};
  }
  return std::nullopt;
}

Image To32Bits(Image image) {
  constexpr auto require = Require<EBitmapTileFreeImageLoader>;
  constexpr char kFailure[] = "FreeBitmap.ConvertTo32Bits FAIL!";
  const FREE_IMAGE_TYPE type = FreeImage_GetImageType(image.get());
  if (type == FIT_BITMAP && FreeImage_GetBPP(image.get()) == 32) return image;
  // The library has no direct way from 16-bit grey.
  if (type == FIT_UINT16) image = require(FreeImage_ConvertTo8Bits(image.get()), kFailure);
  return require(FreeImage_ConvertTo32Bits(image.get()), kFailure);
}

Image ToImage(const IBitmap32Static& bitmap) {
  const TPoint size = bitmap.GetSize();
  Image image(FreeImage_Allocate(size.X, size.Y, 32));
  if (!image) throw std::bad_alloc();
  for (int y = 0; y < size.Y; ++y) std::memcpy(RowFromTop(image, y), bitmap.Row(y).data(), bitmap.Row(y).size_bytes());
  return image;
}

void MakeGreenTransparent(FIBITMAP* image) {
  std::array<BYTE, 256> alpha{};
  const RGBQUAD* palette = FreeImage_GetPalette(image);
  const unsigned count = FreeImage_GetColorsUsed(image);
  if (!palette || count > alpha.size()) return;
  for (unsigned i = 0; i < count; ++i) {
    // The quantiser may round the green down.
    alpha[i] = palette[i].rgbRed == 0 && palette[i].rgbBlue == 0 && palette[i].rgbGreen >= 254 ? 0 : 255;
  }
  FreeImage_SetTransparencyTable(image, alpha.data(), static_cast<int>(count));
}

Image ToDepth(Image image, int bits_per_pixel) {
  constexpr auto require = Require<EBitmapTileFreeImageSaver>;
  if (bits_per_pixel == 24) return require(FreeImage_ConvertTo24Bits(image.get()), "FreeBitmap.ConvertTo24Bits FAIL!");
  if (bits_per_pixel == 8) {
    image = require(FreeImage_ConvertTo24Bits(image.get()), "Palette FreeBitmap.ConvertTo24Bits FAIL!");
    image = require(FreeImage_ColorQuantize(image.get(), FIQ_WUQUANT), "FreeBitmap.ColorQuantize FAIL!");
    MakeGreenTransparent(image.get());
  }
  return image;
}

int PngFlags(uint8_t level) {
  if (level == 0 || level > 9) return PNG_Z_NO_COMPRESSION;
  if (level <= 4) return PNG_Z_BEST_SPEED;
  return level <= 7 ? PNG_Z_DEFAULT_COMPRESSION : PNG_Z_BEST_COMPRESSION;
}

}  // namespace

TBitmapTileFreeImageLoader::TBitmapTileFreeImageLoader(Ref<IInternalPerformanceCounter> counter,
                                                       Ref<IBitmap32StaticFactory> bitmap_factory)
    : counter_(std::move(counter)),
      bitmap_factory_(std::move(bitmap_factory)),
      jpeg_loader_(
          MakeRef<TLibJpegTileLoader>(MakeFakePerformanceCounterList()->CreateAndAddNewCounter(""), bitmap_factory_)) {
  UseLibrary();
}

Ref<IBitmap32Static> TBitmapTileFreeImageLoader::Load(const IBinaryData& data) const {
  const TimedOperation timed(counter_);
  constexpr char kFailure[] = "FreeBitmap.LoadFromMemory FAIL!";
  const Memory memory(FreeImage_OpenMemory(const_cast<BYTE*>(data.Buffer()), data.Size()));
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory.get(), 0);
  if (format == FIF_JPEG) {
    // FreeImage would decode it less exactly, and pass a truncated one as whole.
    try {
      return jpeg_loader_->Load(data);
    } catch (const Exception&) {
      throw EBitmapTileFreeImageLoader(kFailure);
    }
  }
  std::string rewritten;
  const std::optional<Input> input = InputFor(format, data.Bytes(), rewritten);
  if (!input) throw EBitmapTileFreeImageLoader(kFailure);
  const Memory input_memory(FreeImage_OpenMemory(const_cast<BYTE*>(input->bytes.data()), input->bytes.size()));
  Image image = Require<EBitmapTileFreeImageLoader>(FreeImage_LoadFromMemory(format, input_memory.get(), 0), kFailure);
  const unsigned bits_per_pixel = FreeImage_GetBPP(image.get());
  if (input->masks && (bits_per_pixel == 16 || bits_per_pixel == 32)) {
    return ThroughMasks(*bitmap_factory_, image, *input->masks);
  }
  image = To32Bits(std::move(image));
  Ref<WritableBitmap> bitmap = bitmap_factory_->BuildEmpty(SizeOf(image));
  const size_t row_size = bitmap->Row(0).size_bytes();
  Assert(FreeImage_GetPitch(image.get()) == row_size);
  for (int y = 0; y < bitmap->GetSize().Y; ++y) {
    std::memcpy(bitmap->WritableRow(y).data(), RowFromTop(image, y), row_size);
  }
  return bitmap;
}

FreeImageOutput FreeImageOutput::Bmp() { return {FIF_BMP, 32, 0}; }

FreeImageOutput FreeImageOutput::Gif() { return {FIF_GIF, 8, 0}; }

FreeImageOutput FreeImageOutput::Png(uint8_t color_depth, int compression_level) {
  constexpr std::array kBitsPerPixel{8, 24};
  return {FIF_PNG, color_depth < kBitsPerPixel.size() ? kBitsPerPixel[color_depth] : 32,
          PngFlags(static_cast<uint8_t>(compression_level))};
}

TBitmapTileFreeImageSaver::TBitmapTileFreeImageSaver(Ref<IInternalPerformanceCounter> counter, FreeImageOutput output)
    : counter_(std::move(counter)), output_(output) {
  UseLibrary();
}

Ref<IBinaryData> TBitmapTileFreeImageSaver::Save(const IBitmap32Static& bitmap) const {
  const TimedOperation timed(counter_);
  const Image image = ToDepth(ToImage(bitmap), output_.bits_per_pixel);
  const auto format = static_cast<FREE_IMAGE_FORMAT>(output_.format);
  const Memory memory(FreeImage_OpenMemory());
  BYTE* bytes = nullptr;
  DWORD size = 0;
  if (!FreeImage_FIFSupportsWriting(format) || !FreeImage_FIFSupportsExportBPP(format, output_.bits_per_pixel) ||
      !FreeImage_SaveToMemory(format, image.get(), memory.get(), output_.flags) ||
      !FreeImage_AcquireMemory(memory.get(), &bytes, &size)) {
    throw EBitmapTileFreeImageSaver("FreeBitmap.SaveToStream FAIL!");
  }
  return TBinaryData::Create(ByteSpan(bytes, size));
}

}  // namespace zav
