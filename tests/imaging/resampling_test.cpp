/*
 * Resizes a fixture picture with the methods of the resampler list and compares the pixels with
 * reference files. A method is named by its index in that list, so the order of the indices 0 to
 * 14 is itself under test. The first two tests share them out, nine to ImageMagick and six to the
 * plain reference; the others cover flat colours, equal sizes, clipping and combining.
 */
#include <set>

#include "core/text/format.h"
#include "imaging/resampling/image_resampler_factory.h"
#include "imaging/resampling/stretch_transfer.h"
#include "pixels.h"

namespace zav {
namespace {

using testing::ElementsAre;

class Resampling : public testing::Test {
 protected:
  Ref<IBitmap32Static> Resize(const IBitmap32Static& source, TPoint size, int method) {
    return ResizeBitmap(source, size, *methods_->Get(method)->CreateResampler(), factory_);
  }

  const Ref<IBitmap32StaticFactory> factory_ = MakeRef<TBitmap32StaticFactorySimple>();
  const Ref<IImageResamplerFactoryList> methods_ = MakeRef<TImageResamplerFactoryListStaticSimple>();
  const Ref<IBitmap32Static> photo_ = test::Codecs()->CreatePngLoader()->Load(*test::ReadImage("rgba.png"));
};

TEST_F(Resampling, AgreesWithImageMagick) {
  const std::pair<int, const char*> filters[] = {{0, "Point"},   {1, "Triangle"}, {2, "Box"},
                                                 {4, "Spline"},  {5, "Catrom"},   {6, "Mitchell"},
                                                 {8, "Lanczos"}, {9, "Gaussian"}, {14, "Hermite"}};
  for (const auto& [method, filter] : filters) {
    for (const TPoint size : {TPoint{8, 5}, TPoint{32, 20}}) {
      const std::string name = Format("resized_%s_%dx%d.bgra", filter, size.X, size.Y);
      // Two steps a channel are granted for rounding. A bitmap of the wrong size has a distance of
      // 256, so the bound checks the size too.
      EXPECT_LE(test::Distance(*Resize(*photo_, size, method), *test::ReadImage(name)), 2) << name;
    }
  }
}

// The methods that ImageMagick lacks or defines otherwise, against data/resize_reference.py: a plain resize in double
// precision from the textbook formulas of the kernels.
TEST_F(Resampling, AgreesWithAPlainReference) {
  for (const int method : {3, 7, 10, 11, 12, 13}) {
    for (const TPoint size : {TPoint{8, 5}, TPoint{32, 20}}) {
      const std::string name = Format("reference_%s_%dx%d.bgra", methods_->GetCaption(method), size.X, size.Y);
      EXPECT_EQ(test::Distance(*Resize(*photo_, size, method), *test::ReadImage(name)), 0) << name;
    }
  }
}

TEST_F(Resampling, EachMethodIsItsOwnAndKeepsAFlatColour) {
  std::set<std::vector<TColor32>> results;
  for (int method = 0; method < methods_->Count(); ++method) {
    SCOPED_TRACE(methods_->GetCaption(method));
    // Going to 6 x 1, the first source is only widened, while the second is widened from 3 and
    // shrunk from 50. Weights that did not add up to one would shift the colour.
    for (const TPoint from : {TPoint{1, 1}, TPoint{3, 50}}) {
      EXPECT_THAT(Resize(*factory_->BuildEmptyClear(from, 0x80FE0164), {6, 1}, method)->Pixels(),
                  testing::Each(0x80FE0164));
    }
    EXPECT_EQ(test::Distance(*Resize(*photo_, photo_->GetSize(), method), *test::ReadImage("rgba.png.bgra")), 0);
    const auto shrunk = Resize(*photo_, {8, 5}, method);
    results.emplace(shrunk->Pixels().begin(), shrunk->Pixels().end());
  }
  // The set drops equal results, so 15 entries mean that no two methods draw the same.
  EXPECT_EQ(results.size(), 15U);
  EXPECT_THROW(methods_->Get(15), Exception);
}

TEST_F(Resampling, ClipsAndCombines) {
  const TColor32 pixels[] = {0xFF0000FF, 0x80FF0000, 0};
  const auto draw = [&](TRect destination, TRect clip, TransferMode mode) {
    TBitmap32 target;
    AssignStaticToBitmap32(target, *factory_->BuildEmptyClear({3, 1}, 0x8000FF00));
    target.SetClipRect(clip);
    StretchTransferStaticToBitmap32(target, destination, *factory_->Build({3, 1}, pixels), TNearestResampler(), mode);
    return std::vector(target.Pixels().begin(), target.Pixels().end());
  };
  const TRect all{0, 0, 3, 1};
  // Six columns for three pixels, two each: blue falls on -2 and -1, red on 0 and 1, the clear
  // pixel on 2 and 3. The clip leaves columns 1 and 2, and the default mode writes even the clear
  // pixel over the green.
  EXPECT_THAT(draw({-2, -5, 4, 9}, {1, -1, 9, 9}, {}), ElementsAre(0x8000FF00, 0x80FF0000, 0));
  EXPECT_THAT(draw({5, 0, 8, 1}, all, {}), testing::Each(0x8000FF00));
  EXPECT_THAT(draw(all, all, {TDrawMode::dmTransparent}), ElementsAre(0xFF0000FF, 0x80FF0000, 0x8000FF00));
  // Red over green, each at alpha 128: the alpha becomes 128 + 128 - 64 = 192, or C0. Red holds
  // 128 of it, two thirds or AA, and green 64, one third or 55.
  EXPECT_THAT(draw(all, all, {TDrawMode::dmBlend}), ElementsAre(0xFF0000FF, 0xC0AA5500, 0x8000FF00));
  // 51 of 255 is a fifth, so blue gets 51 and green 204; the target's own alpha of 80 does not
  // lessen the green.
  EXPECT_EQ(draw(all, all, {TDrawMode::dmBlend, TCombineMode::cmBlend, 51})[0], 0xFF00CC33);
}

}  // namespace
}  // namespace zav
