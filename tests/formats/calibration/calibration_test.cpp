/*
 * Saves calibration files for a stretch of the map at zoom 2 and compares their names and texts
 * with what other programs read. The fixture's Save picks a writer by index and runs it in a
 * temporary folder, which the tests then list or read back. Failures are checked twice, by the
 * status returned and by the files left behind.
 */
#include <gmock/gmock.h>

#include "config/ini/ini_provider.h"
#include "core/text/text.h"
#include "formats/calibration/calibration_fixture.h"

namespace zav::test {
namespace {

using enum CalibrationStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

TEST_F(CalibrationTest, EachWriterMakesItsFilesAndReportsAFailure) {
  std::string names;
  // The list ends at the first index without a writer, and its order must match the fixture's
  // Writer enum, which the joined names below confirm.
  for (int writer = 0; writers_->Get(writer); ++writer) {
    names += writers_->Get(writer)->GetName();
    EXPECT_EQ(Save(writer, "m.png", Converter(3785)), kOk);
    EXPECT_EQ(Save(writer, "missing\\m.png", Converter(3785)), kUnexpected);
    // At zoom 2 the map is 256 * 4 = 1024 pixels wide, so 5000 lies outside it.
    EXPECT_EQ(Save(writer, "outside.png", Converter(3785), {5000, 5000}), kUnexpected);
  }
  EXPECT_EQ(names, ".map.dat.kml.tab.w");
  EXPECT_THAT(folder_.Contents(), ElementsAre(Key("m.dat"), Key("m.kml"), Key("m.map"), Key("m.png.aux.xml"),
                                              Key("m.pngw"), Key("m.prj"), Key("m.tab")));
}

TEST_F(CalibrationTest, WritesTheTextsThatOtherProgramsExpect) {
  for (const Writer writer : {kOzi, kDat, kKml, kTab, kWorld}) {
    // The image is 5 by 256 pixels. A pixel is 360 / 1024 = 0.3515625 degrees, so its right edge
    // lies at -90 + 5 * 0.3515625 = -88.2421875.
    ASSERT_EQ(Save(writer, "地図&я.png", Converter(4326), {261, 768}), kOk);
  }
  EXPECT_EQ(folder_.Read("地図&я.dat"), "2\r\n-90,0\r\n-88.2421875,0\r\n-88.2421875,-90\r\n-90,-90\r\n(ZAVVelmor)\r\n");
  // The last two lines give the centre of the first pixel, half a pixel in from the corner: -90 +
  // 0.17578125 = -89.82421875.
  EXPECT_EQ(folder_.Read("地図&я.pngw"), "0.3515625\r\n0\r\n0\r\n-0.3515625\r\n-89.82421875\r\n-0.17578125\r\n");
  EXPECT_THAT(folder_.Read("地図&я.kml"), HasSubstr("\r\n<href>地図&amp;я.png</href>\r\n"));
  EXPECT_THAT(folder_.Read("地図&я.prj"), testing::StartsWith("GEOGCS[\"WGS 84\",\r\nDATUM["));

  const std::vector<std::string> ozi = SplitLines(folder_.Read("地図&я.map"));
  ASSERT_EQ(ozi.size(), 56u);
  EXPECT_EQ(ozi[2], "地図&я.png");
  // Pixel 2 lies at -90 + 2 * 0.3515625 = -89.296875, that is 89 degrees and 17.8125 minutes west.
  // Row 128 is 45 degrees south.
  EXPECT_EQ(ozi[13], "Point05,xy,    2, 128,in, deg, 45, 0,S, 89, 17.8125,W, grid,   ,           ,           ,N");
  EXPECT_EQ(ozi[46], "MMPXY,2,5,0");
  EXPECT_EQ(ozi[52], "MMPLL,4, -90, -90");
  // Metres per pixel, measured at the middle latitude of 45 degrees, where a pixel is about 0.707
  // of its width on the equator.
  EXPECT_THAT(ozi[53], testing::StartsWith("MM1B,27673.16"));

  const std::vector<std::string> tab = SplitLines(folder_.Read("地図&я.tab"));
  ASSERT_EQ(tab.size(), 18u);
  EXPECT_EQ(tab[5], "File \"地図&я.png\"");
  // The label is written in an 8-bit code page, although the file name above is UTF-8.
  EXPECT_EQ(tab[7], "(-90,0) (0, 0) Label \"\xD2\xEE\xF7\xEA\xE0 1\",");
  EXPECT_EQ(tab[15], "(-89.296875,-90) (2, 256) Label \"\xD2\xEE\xF7\xEA\xE0 9\"");
}

TEST_F(CalibrationTest, WritesNoWorldFileWithoutACellSize) {
  const auto by_radii = converters_->GetCoordConverterByConfig(
      MakeRef<TConfigDataProviderByIniFile>(IniFile("[P]\nprojection=1\nsradiusa=1000\nsradiusb=1000"))
          ->GetSubItem("P"));
  // The projection has radii but no code, so there is no cell size. The two files that describe
  // the projection are still written, with nothing in them.
  EXPECT_EQ(Save(kWorld, "a.png", by_radii), kUnexpected);
  EXPECT_THAT(folder_.Contents(),
              ElementsAre(testing::Pair("a.png.aux.xml", HasSubstr("<SRS></SRS>")), testing::Pair("a.prj", "")));

  // First an image of no width, then one of no height: neither has a cell to measure.
  EXPECT_EQ(Save(kWorld, "a.png", Converter(3785), {256, 768}), kUnexpected);
  EXPECT_EQ(Save(kWorld, "a.png", Converter(3785), {768, 512}), kUnexpected);
  EXPECT_FALSE(folder_.Contents().contains("a.pngw"));
}

}  // namespace
}  // namespace zav::test
