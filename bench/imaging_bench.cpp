// Loading a tile, against the bare library.
#include <cstdio>  // jpeglib.h names FILE without including it.

// clang-format off
#include <jpeglib.h>
#include <FreeImage.h>
// clang-format on

#include "imaging/codecs/bitmap_tile_save_load_factory.h"
#include "imaging/resampling/stretch_transfer.h"
#include "support/bare_jpeg.h"
#include "support/bars.h"
#include "support/test_data.h"

namespace zav {
namespace {

constexpr int kSide = 256;

Ref<IBitmapTileSaveLoadFactory> Codecs() {
  return MakeRef<TBitmapTileSaveLoadFactory>(
      MakeRef<TBitmap32StaticFactory>(MakeFakePerformanceCounterList(), MakeSyncSRWOrCS(), MakeRef<TNotifierTime>()));
}

// A photograph with the grain of aerial imagery.
Ref<IBinaryData> Tile(const Ref<IBitmapTileSaver>& saver) {
  TBitmap32 tile;
  tile.SetSize({kSide, kSide});
  const auto photo = Codecs()->CreatePngLoader()->Load(*test::ReadData("imaging/data/rgb.png"));
  StretchTransferStaticToBitmap32(tile, tile.GetClipRect(), *photo, TLinearResampler());
  uint32_t random = 1;
  for (TColor32& pixel : tile.Pixels()) {
    // A congruential step modulo 2^32 from a fixed seed, so each call makes the same grain and
    // both sides of a ratio decode equal tiles.
    random = random * 1664525 + 1013904223;
    // The top four bits give a value of 0 to 15, which the product repeats in the three low bytes.
    // The first step gives 1015568748, whose top bits are 3, so the first pixel is flipped by
    // 0x030303. The highest byte stays as it was.
    pixel ^= (random >> 28) * 0x010101;
  }
  return saver->Save(*tile.GetStaticBitmap());
}

Ref<IBinaryData> JpegTile() { return Tile(Codecs()->CreateJpegSaver(85)); }
Ref<IBinaryData> PngTile() { return Tile(Codecs()->CreatePngSaver(1, 6)); }

// The caller makes the loader and the tile before the loop, so only Load is timed.
void TimeLoader(benchmark::State& state, const Ref<IBitmapTileLoader>& loader, const Ref<IBinaryData>& tile) {
  for (auto _ : state) benchmark::DoNotOptimize(loader->Load(*tile));
}

void BM_LoadJpeg(benchmark::State& state) { TimeLoader(state, Codecs()->CreateJpegLoader(), JpegTile()); }
void BM_LoadPng(benchmark::State& state) { TimeLoader(state, Codecs()->CreatePngLoader(), PngTile()); }

void BM_BareJpeg(benchmark::State& state) {
  const auto tile = JpegTile();
  // Built once, so that its pixels are reused by each pass and their allocation is not timed.
  bench::BareJpegDecoder decoder(kSide);
  for (auto _ : state) decoder.Decode(tile->Bytes());
}

void BM_BarePng(benchmark::State& state) {
  const auto tile = PngTile();
  for (auto _ : state) {
    // The stream wraps the tile's bytes without copying them, so the tile must outlive it.
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(tile->Buffer()), tile->Size());
    FIBITMAP* image = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
    // The conversion returns a new bitmap and leaves its source alone, so both are unloaded, or
    // each pass would leak one.
    FreeImage_Unload(FreeImage_ConvertTo32Bits(image));
    FreeImage_Unload(image);
    FreeImage_CloseMemory(memory);
  }
}

RATIO("JPEG tile / bare libjpeg-turbo", BM_LoadJpeg, BM_BareJpeg, 1.1);
RATIO("PNG tile / bare FreeImage", BM_LoadPng, BM_BarePng, 1.25);

}  // namespace
}  // namespace zav
