// GDAL opens an image beside our files, and must find its corners where they belong.
#include <cstdio>
#include <sstream>

#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "formats/calibration/calibration_fixture.h"

namespace zav::test {
namespace {

// Lets GDAL's own tools judge the files: it makes an image, calibrates it through the fixture,
// asks gdaltransform where the pixels lie and turns the answers back into map pixels.
class GdalTest : public CalibrationTest {
 protected:
  // Runs in the test's folder; returns the output.
  std::string Run(const std::string& command) const {
    FILE* pipe = popen(Format("cd '%s' && %s", platform::SystemPath(folder_.Path()), command).c_str(), "r");
    std::string output;
    // An int can tell the end of the output from a byte of 0xFF, which a char could not.
    for (int c; (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    // The shell reports the status of the last command, so in a pipeline the check covers
    // gdaltransform.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
  }

  // The image's corners and centre go through GDAL to longitude and latitude, and from there back to map pixels.
  void ExpectInPlace(Writer writer, int epsg, const std::string& image, const std::string& method) const {
    SCOPED_TRACE(image);
    // The baseline profile keeps position tags out of the image, so GDAL must take the place from
    // the files saved next.
    Run("gdal_create -q -co PROFILE=BASELINE -outsize 512 256 " + image);
    ASSERT_EQ(Save(writer, image, Converter(epsg)), CalibrationStatus::kOk);
    // Ozi and KML files are opened themselves and lead GDAL to the image. For the others the image
    // is opened and GDAL finds the file beside it.
    const std::string opened =
        writer == kOzi || writer == kKml ? ChangeFileExt(image, writers_->Get(writer)->GetName()) : image;
    // The pixels must come in the same order as in the loop below. With -output_xy each answer is
    // two numbers, which the loop reads in pairs.
    std::istringstream positions(Run(
        Format(R"(printf '0 0\n512 0\n512 256\n0 256\n256 128\n' | gdaltransform -output_xy %s %s)", method, opened)));
    for (const TPoint pixel : {TPoint{0, 0}, {512, 0}, {512, 256}, {0, 256}, {256, 128}}) {
      TDoublePoint position;
      ASSERT_TRUE(positions >> position.X >> position.Y);
      const TDoublePoint found = Converter(epsg)->LonLat2PixelPosFloat(position, 2);
      // The image starts at map pixel 256, 512, so its centre must come back as 512, 640.
      EXPECT_NEAR(found.X, 256 + pixel.X, 0.001);
      EXPECT_NEAR(found.Y, 512 + pixel.Y, 0.001);
    }
  }
};

TEST_F(GdalTest, WorldFilesPlaceTheImageInEveryProjection) {
  ExpectInPlace(kWorld, 3395, "ellipsoid.tif", "-t_srs EPSG:4326");
  ExpectInPlace(kWorld, 4326, "degrees.tif", "-t_srs EPSG:4326");
  // Longitude and latitude are asked for on the projection's own sphere, since a change to another
  // ellipsoid would shift the latitudes.
  ExpectInPlace(kWorld, 3785, "sphere.tif", "-t_srs '+proj=longlat +R=6378137'");
  ExpectInPlace(kWorld, 53004, "mean.tif", "-t_srs '+proj=longlat +R=6371000'");
}

TEST_F(GdalTest, TabFilePlacesTheImage) {
  ExpectInPlace(kTab, 4326, "degrees.tif", "-t_srs EPSG:4326");
  // The file gives points in degrees, which do not lie evenly in this projection. A thin plate
  // spline passes through them, where a linear fit would miss.
  ExpectInPlace(kTab, 3395, "ellipsoid.tif", "-tps -t_srs EPSG:4326");
}

TEST_F(GdalTest, OziFilePlacesTheImage) { ExpectInPlace(kOzi, 3395, "ellipsoid.tif", "-t_srs EPSG:4326"); }

TEST_F(GdalTest, GroundOverlayPlacesTheImage) { ExpectInPlace(kKml, 4326, "degrees.tif", ""); }

}  // namespace
}  // namespace zav::test
