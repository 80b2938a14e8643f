#include "imaging/codecs/free_image_codec.h"

#include <FreeImage.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/synchronizer.h"
#include "imaging/codecs/bmp_form.h"
#include "imaging/codecs/image_header.h"
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/codecs/png_chunks.h"
#include "platform/thread.h"

namespace zav {
namespace {

struct Closer {
  void operator()(FIBITMAP* image) const { FreeImage_Unload(image); }
  void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};

using Image = std::unique_ptr<FIBITMAP, Closer>;
using Memory = std::unique_ptr<FIMEMORY, Closer>;

// Whether the library said, during a call on this thread, that it found no memory. It answers an image that it could
// not take memory for as it answers damaged bytes, with nothing, and its message is the one thing that tells the two
// apart. The lack of memory can pass, so that those bytes are worth decoding again, and damage cannot.
class ShortageWatch {
 public:
  ShortageWatch() { Watching(this); }
  ~ShortageWatch() { Watching(nullptr); }
  ShortageWatch(const ShortageWatch&) = delete;
  ShortageWatch& operator=(const ShortageWatch&) = delete;

  bool Heard() const { return heard_; }

  // Called by the library in its own frames.
  static void OnMessage(FREE_IMAGE_FORMAT /*format*/, const char* message) noexcept {
    if (!message || !SaysShortOfMemory(message)) return;
    WatchesByThread& watches = Watches();
    ReadLock lock(watches.lock);
    if (const auto found = watches.watching.find(platform::CurrentThreadId()); found != watches.watching.end()) {
      found->second->heard_ = true;
    }
  }

 private:
  // Not a `thread_local`: the Windows build's run-time would take a thread-local slot for it at every load of the DLL
  // and never give it back.
  struct WatchesByThread {
    const Ref<IReadWriteSync> lock = MakeSyncSRWOrCS();
    std::unordered_map<uint64_t, ShortageWatch*> watching;
  };

  static WatchesByThread& Watches() {
    static WatchesByThread watches;
    return watches;
  }

  // One watch a thread: the library calls no decoder of its own from within another.
  static void Watching(ShortageWatch* watch) {
    WatchesByThread& watches = Watches();
    WriteLock lock(watches.lock);
    if (watch) {
      watches.watching[platform::CurrentThreadId()] = watch;
    } else {
      watches.watching.erase(platform::CurrentThreadId());
    }
  }

  // The PNG decoder's and its inflater's words for a refused block, and the library's own for a refused bitmap. That
  // one also names a size that it cannot take, which the image's header, looked at before, has ruled out.
  static bool SaysShortOfMemory(std::string_view message) {
    const auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
    return std::ranges::any_of(
        std::array<std::string_view, 3>{"out of memory", "insufficient memory", "allocation failed"},
        [&](std::string_view words) { return !std::ranges::search(message, words, same).empty(); });
  }

  bool heard_ = false;
};

// The plug-in table is made at first use and freed with the module.
void UseLibrary() {
  struct Library {
    // With FALSE it would search the disk for plug-ins, changing the host's working folder to do so.
    Library() {
      FreeImage_Initialise(TRUE);
      FreeImage_SetOutputMessage(&ShortageWatch::OnMessage);
    }
    ~Library() { FreeImage_DeInitialise(); }
  };
  static const Library library;
}

Memory OpenMemory(ByteSpan bytes) {
  Memory memory(FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), bytes.size()));
  if (!memory) throw std::bad_alloc();
  return memory;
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
  ByteSpan bytes;  // For a memory stream, unless the PNG walk reads.
  std::optional<PngForDecoder> png;
  std::optional<BmpMasks> masks;
};

// Nothing for a file not worth decoding. Also keeps tiles away from the library's other decoders.
std::optional<Input> InputFor(FREE_IMAGE_FORMAT format, ByteSpan file, std::string& rewritten) {
  if (format == FIF_PNG) {
    std::optional<PngForDecoder> png = PngForDecoder::Of(file);
    // The header comes first and is never left out.
    if (png && HasRoomForPngPixels(file.first(png->Size()))) return Input{{}, std::move(png), std::nullopt};
  } else if (format == FIF_BMP) {
    const std::optional<BmpForDecoder> form = ToBmpForDecoder(file, rewritten);
    if (form && HasRoomForBmpPixels(form->bytes)) return Input{form->bytes, std::nullopt, form->masks};
  } else if (format == FIF_GIF && HasRoomForGifPixels(file)) {
    return Input{file, std::nullopt, std::nullopt};
  }
  return std::nullopt;
}

// The library's stream procedures over the PNG walk, which they get as their handle.
PngForDecoder& WalkOf(fi_handle handle) { return *static_cast<PngForDecoder*>(handle); }

// Whole items, as the library's memory streams read them: a short last one is read as far as it goes.
unsigned DLL_CALLCONV ReadPng(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  auto* into = static_cast<uint8_t*>(buffer);
  unsigned items = 0;
  for (; items < count; ++items, into += size) {
    if (WalkOf(handle).Read({into, size}) < size) break;
  }
  return items;
}

unsigned DLL_CALLCONV WriteNothing(void* /*buffer*/, unsigned /*size*/, unsigned /*count*/, fi_handle /*handle*/) {
  return 0;
}

int DLL_CALLCONV SeekPng(fi_handle handle, long offset, int origin) {
  PngForDecoder& png = WalkOf(handle);
  const auto from = static_cast<long long>(origin == SEEK_CUR ? png.Position() : origin == SEEK_END ? png.Size() : 0);
  if (from + offset < 0) return -1;
  png.Seek(static_cast<size_t>(from + offset));
  return 0;
}

long DLL_CALLCONV TellPng(fi_handle handle) { return static_cast<long>(WalkOf(handle).Position()); }

Image Decode(FREE_IMAGE_FORMAT format, Input& input) {
  const ShortageWatch watch;
  Image image;
  if (input.png) {
    FreeImageIO io{&ReadPng, &WriteNothing, &SeekPng, &TellPng};
    image.reset(FreeImage_LoadFromHandle(format, &io, &*input.png, 0));
  } else {
    image.reset(FreeImage_LoadFromMemory(format, OpenMemory(input.bytes).get(), 0));
  }
  if (!image && watch.Heard()) throw std::bad_alloc();
  if (!image) throw EBitmapTileFreeImageLoader("FreeBitmap.LoadFromMemory FAIL!");
  return image;
}

// The conversions take every type that the decoders give, so that nothing from them is a lack of memory.
Image Converted(FIBITMAP* image) {
  if (!image) throw std::bad_alloc();
  return Image(image);
}

Image To32Bits(Image image) {
  const FREE_IMAGE_TYPE type = FreeImage_GetImageType(image.get());
  const unsigned bits_per_pixel = FreeImage_GetBPP(image.get());
  if (type == FIT_BITMAP && bits_per_pixel == 32) return image;
  constexpr std::array kBitmapDepths{1U, 4U, 8U, 16U, 24U};
  if (type == FIT_BITMAP ? std::ranges::find(kBitmapDepths, bits_per_pixel) == kBitmapDepths.end()
                         : type != FIT_UINT16 && type != FIT_RGB16 && type != FIT_RGBA16) {
    throw EBitmapTileFreeImageLoader("FreeBitmap.ConvertTo32Bits FAIL!");
  }
  // The library has no direct way from 16-bit grey.
  if (type == FIT_UINT16) image = Converted(FreeImage_ConvertTo8Bits(image.get()));
  return Converted(FreeImage_ConvertTo32Bits(image.get()));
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
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(OpenMemory(data.Bytes()).get(), 0);
  if (format == FIF_JPEG) {
    // FreeImage would decode it less exactly, and pass a truncated one as whole.
    try {
      return jpeg_loader_->Load(data);
    } catch (const Exception&) {
      throw EBitmapTileFreeImageLoader(kFailure);
    }
  }
  std::string rewritten;
  std::optional<Input> input = InputFor(format, data.Bytes(), rewritten);
  if (!input) throw EBitmapTileFreeImageLoader(kFailure);
  Image image = Decode(format, *input);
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
