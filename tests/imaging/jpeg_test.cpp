// What the JPEG loader spends on a file's scans, and how it tells the library's lack of memory from damage.
#include "imaging/codecs/jpeg_codec.h"
#include "imaging/jpeg_files.h"
#include "pixels.h"
#include "support/expect.h"

namespace zav {
namespace {

using test::Codecs;
using test::EachCoefficientAlone;
using test::EncodeJpeg;
using test::JpegPlan;
using test::MeansThenTheRest;
using test::WithScanRepeated;

Ref<IBitmap32Static> LoadJpeg(const std::string& bytes) {
  return Codecs()->CreateJpegLoader()->Load(*TBinaryData::Create(bytes));
}

std::vector<TColor32> PixelsOf(const IBitmap32Static& bitmap) {
  return {bitmap.Pixels().begin(), bitmap.Pixels().end()};
}

std::vector<TColor32> PixelsOf(const std::string& bytes) { return PixelsOf(*LoadJpeg(bytes)); }

struct Picture {
  int width, height, components;
  bool arithmetic;
};

// Small and odd sizes, a tile, and a strip as wide as the decoders take.
constexpr Picture kPictures[] = {{8, 8, 1, false},    {40, 21, 3, true},    {256, 256, 3, false},
                                 {256, 256, 1, true}, {2048, 16, 3, false}, {2048, 16, 1, true}};

// With every bit of every coefficient sent, a progressive file holds what a sequential one does.
TEST(JpegScans, ThoseOfSoundEncodersDecodeToTheSequentialPixels) {
  // The outside decoder's pixels of a fixture written again in arithmetic codes.
  EXPECT_EQ(test::Distance(*Codecs()->CreateJpegLoader()->Load(*test::ReadImage("arithmetic.jpg")),
                           *test::ReadImage("arithmetic.jpg.bgra")),
            0);
  for (const auto& [width, height, components, arithmetic] : kPictures) {
    SCOPED_TRACE(testing::Message() << width << " x " << height << " x " << components << " " << arithmetic);
    const JpegPlan sequential{width, height, components, arithmetic, {}};
    const std::vector<TColor32> pixels = PixelsOf(EncodeJpeg(sequential));
    for (const auto& scans :
         {EachCoefficientAlone(components, 1), MeansThenTheRest(components),
          std::vector<jpeg_scan_info>{{1, {0}, 0, 63, 0, 0}, {components - 1, {1, 2}, 0, 63, 0, 0}}}) {
      if (scans.back().comps_in_scan == 0) continue;  // No second scan of a grey picture's one component.
      JpegPlan plan = sequential;
      plan.scans = scans;
      // Each coefficient alone in two bits: 380 scans of three components.
      EXPECT_EQ(PixelsOf(EncodeJpeg(plan)), pixels) << scans.size() << " scans";
    }
  }
}

// Each block of the costly scan holds one coefficient, its last, which arithmetic coding sends in next to no bytes.
TEST(JpegScans, RepeatsAreStoppedInProportionToThePicture) {
  for (const auto& [width, height, components, arithmetic] : kPictures) {
    SCOPED_TRACE(testing::Message() << width << " x " << height << " x " << components << " " << arithmetic);
    JpegPlan plan{width, height, components, arithmetic, MeansThenTheRest(components), JpegPlan::kLastCoefficient};
    const std::string costly = EncodeJpeg(plan);
    // About what a file costs that sends each coefficient alone, in two bits.
    EXPECT_EQ(LoadJpeg(WithScanRepeated(costly, -1, 8 * components))->GetSize(), (TPoint{width, height}));
    for (const int repeats : {20 * components, 480}) {
      EXPECT_RAISES(LoadJpeg(WithScanRepeated(costly, -1, repeats)), ELibJpegException,
                    "ERROR [-1] Jpeg asks more work of the decoder than its picture");
    }
  }
}

TEST(JpegScans, ASequentialFileThatSendsAComponentTwiceIsDamaged) {
  for (const bool arithmetic : {false, true}) {
    SCOPED_TRACE(arithmetic);
    const std::string jpeg = EncodeJpeg(
        {64, 32, 3, arithmetic, {{1, {0}, 0, 63, 0, 0}, {2, {1, 2}, 0, 63, 0, 0}}, JpegPlan::kLastCoefficient});
    EXPECT_EQ(LoadJpeg(jpeg)->GetSize(), (TPoint{64, 32}));
    for (const int scan : {0, 1}) {
      EXPECT_RAISES(LoadJpeg(WithScanRepeated(jpeg, scan, 1)), ELibJpegException,
                    "Jpeg sends a component in more than one of its sequential scans");
    }
  }
}

int requests = 0;
int refused = 0;  // The request that fails, counted from 1; 0 for none.

bool Grant(size_t /*bytes*/) { return ++requests != refused; }

TEST(JpegMemory, ALackOfItInTheLibraryIsNoDamage) {
  const auto loader = MakeRef<TLibJpegTileLoader>(MakeFakePerformanceCounterList()->CreateAndAddNewCounter(""),
                                                  MakeRef<TBitmap32StaticFactorySimple>(), Grant);
  const Ref<IBinaryData> files[] = {
      test::ReadImage("baseline.jpg"), test::ReadImage("progressive.jpg"), test::ReadImage("grey.jpg"),
      TBinaryData::Create(EncodeJpeg({40, 21, 3, true, EachCoefficientAlone(3, 1), JpegPlan::kPicture}))};
  for (const auto& file : files) {
    refused = 0;
    requests = 0;
    const std::vector<TColor32> pixels = PixelsOf(*loader->Load(*file));
    const int all = requests;
    EXPECT_GT(all, 10);
    // Whichever of its requests finds no memory, and then the next load.
    for (refused = 1; refused <= all; ++refused) {
      requests = 0;
      EXPECT_THROW(loader->Load(*file), std::bad_alloc) << refused << " of " << all;
    }
    refused = 0;
    EXPECT_EQ(PixelsOf(*loader->Load(*file)), pixels);
  }
}

}  // namespace
}  // namespace zav
