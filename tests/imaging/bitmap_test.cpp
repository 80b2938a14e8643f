/*
 * Checks who owns the pixels of a bitmap and when their memory is used again, which sizes are
 * refused, and how the colour settings change an image. The pool tests count and reuse buffers of
 * 256 x 256. The last test runs one image through a series of settings and works out each channel.
 */
#include "imaging/bitmap32.h"
#include "imaging/post_processing.h"
#include "support/expect.h"

namespace zav {
namespace {

using testing::Each;

TEST(BitmapFactory, RecyclesTileSizedBitmapsOnly) {
  const auto factory =
      MakeRef<TBitmap32StaticFactory>(MakeFakePerformanceCounterList(), MakeSyncSRWOrCS(), MakeRef<TNotifierTime>());
  Ref<IBitmap32Static> first = factory->BuildEmptyClear({256, 256}, 0xFF00FF00);
  const auto second = factory->BuildEmptyClear({256, 256}, 1);
  // Gives its buffer back to the pool. The request for 256 x 255 must not take it, and the next
  // one of full size gets it with the old green still in it, since BuildEmpty does not clear. The
  // second bitmap is still held and must stay untouched.
  first = nullptr;
  EXPECT_EQ(factory->BuildEmptyClear({256, 255}, 2)->GetSize(), (TPoint{256, 255}));
  EXPECT_THAT(factory->BuildEmpty({256, 256})->Pixels(), Each(0xFF00FF00));
  EXPECT_THAT(second->Pixels(), Each(1));
}

TEST(BitmapFactory, PoolRefillsAndTrimsAndMayGoFirst) {
  const auto time = MakeRef<TNotifierTime>();
  auto pool = MakeRef<TObjectPoolBitmap32Standart>(MakeFakePerformanceCounterList(), MakeSyncSRWOrCS(), time);
  time->Notify(1);
  EXPECT_EQ(pool->GetFreeCount(), 73);
  std::vector<Ref<IBitmap32Static>> held(200);
  for (auto& bitmap : held) bitmap = pool->Build();
  // Releases 199 bitmaps at once, far more than the pool keeps; the late notice below trims them
  // to 71.
  held.resize(1);
  time->Notify(30002);
  EXPECT_EQ(pool->GetFreeCount(), 71);
  // The bitmap still held must outlive the pool it came from.
  pool = nullptr;
  EXPECT_EQ(held[0]->GetSize(), (TPoint{256, 256}));
}

TEST(BitmapFactory, RefusesBadSizesAndMissingPixels) {
  const auto factory = MakeRef<TBitmap32StaticFactorySimple>();
  // 65536 is one more than a side may have. 16384 x 16384 pixels of four bytes are exactly 1 GiB,
  // which is refused, while one row less passes below. The bytes of 65535 x 65535 would overflow
  // 32 bits.
  for (const TPoint size : {TPoint{65536, 1}, {1, 0}, {-1, -1}, {20000, 20000}, {65535, 65535}, {16384, 16384}}) {
    EXPECT_THROW(factory->BuildEmpty(size), EAssertionFailed) << size.X << " x " << size.Y;
  }
  EXPECT_NO_THROW(AssertBitmapSize({16384, 16383}));
  EXPECT_THROW(factory->Build({1, 1}, nullptr), EAssertionFailed);
}

TEST(Bitmap32, SharesItsMemoryWithTheStaticBitmapUntilItIsResized) {
  TBitmap32 bitmap;
  EXPECT_FALSE(bitmap.GetStaticBitmap());
  bitmap.SetSize({30, 20});
  const auto taken = bitmap.GetStaticBitmap();
  EXPECT_EQ(taken->GetData(), bitmap.Pixels().data());
  // The new size gives the bitmap other memory, so the static one taken before keeps its zeros.
  AssignStaticToBitmap32(bitmap, *MakeRef<TBitmap32StaticFactorySimple>()->BuildEmptyClear({2, 1}, 7));
  EXPECT_THAT(bitmap.Pixels(), testing::ElementsAre(7, 7));
  EXPECT_THAT(taken->Pixels(), Each(0));
}

TEST(PostProcessing, FollowsTheSettings) {
  const auto factory = MakeRef<TBitmap32StaticFactorySimple>();
  const auto config = MakeRef<TBitmapPostProcessingConfig>();
  const auto holder = MakeRef<TBitmapPostProcessingChangeableByConfig>(config, factory);
  const Ref<IBitmap32Static> source = factory->BuildEmptyClear({2, 2}, 0x800064C8);
  const auto neutral = holder->GetStatic();
  test::Notifications changes(holder->GetChangeNotifier());

  // Contrast comes first, then inversion, then gamma. With {true, 25, 100} the green of 100 moves
  // twice as far from 128, to 72, is inverted to 183, and gamma 25 squares it as a fraction of
  // 255, giving 131 or 0x83. Results are held within 0 to 255, and alpha stays 0x80.
  const std::pair<ColorLevels, TColor32> cases[] = {
      {{true, 50, 0}, 0x80FF9B37},  {{false, 50, 100}, 0x800048FF},       {{false, 50, -1000}, 0x80808080},
      {{false, 60, 0}, 0x8000A0E2}, {{false, 25, 0}, 0x8000279D},         {{true, 25, 100}, 0x80FF8300},
      {{false, 0, 0}, 0x80000000},  {{false, 50, INT32_MAX}, 0x800000FF},
  };
  for (const auto& [levels, expected] : cases) {
    // Change groups the three settings, so that listeners hear of them once.
    config->Change([&, wanted = levels] {
      config->InvertColor.Set(wanted.InvertColor);
      config->GammaN.Set(wanted.GammaN);
      config->ContrastN.Set(wanted.ContrastN);
    });
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_THAT(holder->GetStatic()->Process(source)->Pixels(), Each(expected)) << std::hex << expected;
  }
  EXPECT_FALSE(holder->GetStatic()->Process(nullptr));
  // Taken under the first settings, it is not affected by later ones, and hands back the same
  // bitmap, not a copy.
  EXPECT_EQ(neutral->Process(source), source);
}

}  // namespace
}  // namespace zav
