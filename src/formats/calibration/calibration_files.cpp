/*
 * Writes small text files that tie the pixels of a saved image to longitudes and latitudes. The
 * constructor of `CalibratedImage` works out the sizes and positions once, and each public writer
 * turns them into lines of one format and saves them beside the image. The OziExplorer and MapInfo
 * writers draw on the same nine control points, and the four corners are picked from those by
 * index. World files take a path of their own, through `CalcWorldFileParams` and `GetWkt`.
 */
#include "formats/calibration/calibration_files.h"

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "core/text/text.h"

namespace zav {
namespace {

// One line of a file. "%g" writes a number with up to 15 significant digits.
template <class... Args>
std::string Line(std::string_view pattern, const Args&... args) {
  return Format(pattern, args...) + "\r\n";
}

void Save(const std::string& file_name, std::string_view text) { WriteFileAtomically(file_name, AsBytes(text)); }

struct ControlPoint {
  TPoint pixel;
  TDoublePoint position;
};

// The corners, the centre and the middles of the sides.
std::array<ControlPoint, 9> ControlPoints(const CalibratedImage& image) {
  // Index 0 is the left or top edge, 1 the middle, 2 the right or bottom edge. `at` mixes two
  // marks: at(2, 0) takes X from the last and Y from the first, which gives the top right corner.
  // This relies on longitude depending only on the column and latitude only on the row.
  const ControlPoint marks[] = {
      {{0, 0}, image.top_left}, {image.middle, image.centre}, {image.size, image.bottom_right}};
  const auto at = [&](int column, int row) {
    return ControlPoint{{marks[column].pixel.X, marks[row].pixel.Y}, {marks[column].position.X, marks[row].position.Y}};
  };
  return {at(0, 0), at(2, 2), at(0, 2), at(2, 0), at(1, 1), at(1, 0), at(0, 1), at(2, 1), at(1, 2)};
}

// Clockwise from the top left.
std::array<ControlPoint, 4> Corners(const CalibratedImage& image) {
  const std::array points = ControlPoints(image);
  // The indices follow the order in `ControlPoints`: top left, top right, bottom right, bottom
  // left. Reordering the points there changes the corners here.
  return {points[0], points[3], points[1], points[2]};
}

std::string DegreesAndMinutes(double value, const char* positive, const char* negative) {
  // The sign goes into the letter, so both numbers come from the absolute value: -12.5 with "N"
  // and "S" becomes "12, 30,S". Zero counts as positive.
  const double degrees = std::trunc(std::abs(value));
  return Format("%g, %g,%s", degrees, (std::abs(value) - degrees) * 60, value >= 0 ? positive : negative);
}

std::string OziPoints(const CalibratedImage& image) {
  constexpr int kPointSlots = 30;
  std::string text;
  int number = 0;
  for (const auto& [pixel, position] : ControlPoints(image)) {
    text += Line("Point%.2d,xy,    %d, %d,in, deg, %s, %s, grid,   ,           ,           ,N", ++number, pixel.X,
                 pixel.Y, DegreesAndMinutes(position.Y, "N", "S"), DegreesAndMinutes(position.X, "E", "W"));
  }
  // `number` runs on from the nine real points, so the blank rows are 10 to 30 and the file has 30
  // rows in all.
  while (number < kPointSlots) {
    text += Line("Point%d,xy,     ,     ,in, deg,    ,        ,N,    ,        ,W, grid,   ,           ,           ,N",
                 ++number);
  }
  return text;
}

std::string OziMovingMap(const CalibratedImage& image) {
  std::string pixels;
  std::string positions;
  int number = 0;
  for (const auto& [pixel, position] : Corners(image)) {
    // Only this line advances `number`; the next one reuses it, so that a corner has the same
    // number in both lists. The lists are gathered apart because all pixel rows come before all
    // position rows.
    pixels += Line("MMPXY,%d,%d,%d", ++number, pixel.X, pixel.Y);
    positions += Line("MMPLL,%d, %g, %g", number, position.X, position.Y);
  }
  using std::numbers::pi;
  // The length in metres of the parallel through the image's centre. Divided by the pixels that
  // the converter gives for the zoom, it yields metres per pixel. At latitude 60 the cosine is
  // 0.5, so a pixel covers half of what it does at the equator.
  const double parallel =
      2 * pi * image.converter.GetDatum()->GetSpheroidRadiusA() * std::cos(image.centre.Y * pi / 180);
  return Line("MM0,Yes") + Line("MMPNUM,4") + pixels + positions +
         Line("MM1B,%g", parallel / image.converter.PixelsAtZoomFloat(image.zoom));
}

// A world file places the centre of the top left pixel.
void SaveWorldFile(const CalibratedImage& image, const WorldFileParams& params) {
  // The two zeros are the rotation terms. With an origin of (100, 200) and a cell of (10, -10) the
  // last two lines are 105 and 195, half a cell inward from the corner. The "w" is added to the
  // full name: "a.jpg" gives "a.jpgw".
  const auto& [cell, origin] = params;
  Save(image.file_name + "w", Line("%g", cell.X) + Line("0") + Line("0") + Line("%g", cell.Y) +
                                  Line("%g", origin.X + cell.X / 2) + Line("%g", origin.Y + cell.Y / 2));
}

void SaveAuxXmlFile(const CalibratedImage& image, const std::string& wkt) {
  Save(image.file_name + ".aux.xml", Line("<PAMDataset>") + Line("<SRS>%s</SRS>", wkt) + Line("<Metadata>") +
                                         Line(R"(<MDI key="PyramidResamplingType">NEAREST</MDI>)") +
                                         Line("</Metadata>") + "</PAMDataset>");
}

// Subtracts in 64 bits, since the difference of two 32-bit values may overflow, which is undefined
// for signed integers.
int32_t Distance(int32_t from, int32_t to) { return static_cast<int32_t>(int64_t{to} - from); }

}  // namespace

// Members are initialised in the order of their declaration, and `middle` reads `size`, so `size`
// must stay declared before it. `middle` counts from the image's corner and `centre` from the
// map's origin, yet both mean one pixel: for X from 100 to 301, `size` is 201, `middle` 100 and
// the midpoint 200. The converter is kept by reference and must outlive the image.
CalibratedImage::CalibratedImage(std::string file_name, TPoint xy1, TPoint xy2, Zoom zoom,
                                 const ICoordConverter& converter)
    : file_name(std::move(file_name)),
      zoom(zoom),
      converter(converter),
      size{Distance(xy1.X, xy2.X), Distance(xy1.Y, xy2.Y)},
      middle{size.X / 2, size.Y / 2},
      top_left(converter.PixelPos2LonLat(xy1, zoom)),
      centre(converter.PixelPos2LonLat({std::midpoint(xy1.X, xy2.X), std::midpoint(xy1.Y, xy2.Y)}, zoom)),
      bottom_right(converter.PixelPos2LonLat(xy2, zoom)) {}

void SaveOziFile(const CalibratedImage& image) {
  std::string text = Line("OziExplorer Map Data File Version 2.2");
  text += Line("Created by ZAV.Velmor");
  text += Line("%s", ExtractFileName(image.file_name));
  text += Line("1 ,Map Code,");
  text += Line("WGS 84,,   0.0000,   0.0000,WGS 84");
  text += Line("Reserved 1");
  text += Line("Reserved 2");
  text += Line("Magnetic Variation,,,E");
  text += Line("Map Projection,Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No");
  text += OziPoints(image);
  text += Line("Projection Setup,,,,,,,,,,");
  text += Line("Map Feature = MF ; Map Comment = MC     These follow if they exist");
  text += Line("Track File = TF      These follow if they exist");
  text += Line("Moving Map Parameters = MM?    These follow if they exist");
  text += OziMovingMap(image);
  text += Line("MOP,Map Open Position,0,0");
  text += Line("IWH,Map Image Width/Height,%d,%d", image.size.X, image.size.Y);
  // The new extension replaces that of the image, so "a.png" and "a.jpg" in one folder share
  // "a.map".
  Save(ChangeFileExt(image.file_name, ".map"), text);
}

void SaveDatFile(const CalibratedImage& image) {
  std::string text = Line("2");
  for (const ControlPoint& corner : Corners(image)) text += Line("%g,%g", corner.position.X, corner.position.Y);
  Save(ChangeFileExt(image.file_name, ".dat"), text + Line("(ZAVVelmor)"));
}

void SaveKmlFile(const CalibratedImage& image) {
  // The ampersand must go first. In the other order "<" would become "&lt;" and then "&amp;lt;".
  const std::string name = ReplaceAll(ReplaceAll(ExtractFileName(image.file_name), "&", "&amp;"), "<", "&lt;");
  std::string text = Line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
  text += Line("<kml><GroundOverlay><name>%s</name><color>88ffffff</color><Icon>", name);
  text += Line("<href>%s</href>", name);
  text += Line("<viewBoundScale>0.75</viewBoundScale></Icon><LatLonBox>");
  text += Line("<north>%g</north>", image.top_left.Y);
  text += Line("<south>%g</south>", image.bottom_right.Y);
  text += Line("<east>%g</east>", image.bottom_right.X);
  text += Line("<west>%g</west>", image.top_left.X);
  Save(ChangeFileExt(image.file_name, ".kml"), text + "</LatLonBox></GroundOverlay></kml>");
}

void SaveTabFile(const CalibratedImage& image) {
  // Given as bytes because the file declares the WindowsCyrillic charset, in which a UTF-8 literal
  // would show as other letters.
  constexpr std::string_view kLabel = "\xD2\xEE\xF7\xEA\xE0";  // "Точка" in Windows-1251.
  std::string text = Line("!table") + Line("!version 300") + Line("!charset WindowsCyrillic") + Line("");
  text += Line("Definition Table");
  text += Line(R"(File "%s")", ExtractFileName(image.file_name));
  text += Line(R"(Type "RASTER")");
  const std::array points = ControlPoints(image);
  // Numbers start at 1, so the comma follows points 1 to 8 and the ninth closes the list without
  // one.
  for (size_t number = 1; const auto& [pixel, position] : points) {
    text += Line(R"((%g,%g) (%d, %d) Label "%s %u"%s)", position.X, position.Y, pixel.X, pixel.Y, kLabel, number,
                 number < points.size() ? "," : "");
    ++number;
  }
  text += Line("CoordSys Earth Projection 1, 104");
  text += Line(R"(Units "degree")");
  Save(ChangeFileExt(image.file_name, ".tab"), text);
}

void SaveWorldFiles(const CalibratedImage& image) {
  const std::optional<WorldFileParams> params =
      CalcWorldFileParams(image.top_left, image.bottom_right, image.size.X, image.size.Y, image.converter);
  if (params) SaveWorldFile(image, *params);
  // An unlisted projection gives an empty text. Both files are still written then, with nothing in
  // the ".prj" and an empty SRS element.
  const std::string wkt = GetWkt(image.converter.GetProjectionEPSG());
  Save(ChangeFileExt(image.file_name, ".prj"), wkt);
  SaveAuxXmlFile(image, wkt);
  if (!params) throw Exception("The image has no cell size");
}

std::optional<WorldFileParams> CalcWorldFileParams(TDoublePoint top_left, TDoublePoint bottom_right, int width,
                                                   int height, const ICoordConverter& converter) {
  // Keeps the divisions below from yielding infinities or NaN.
  if (width == 0 || height == 0) return std::nullopt;
  if (converter.GetCellSizeUnits() == TCellSizeUnits::kDegrees) {
    const double cell = (bottom_right.X - top_left.X) / width;
    // Rows run southwards, hence the minus. The Y step is taken from the X step, not from the
    // latitudes: 400 pixels from longitude 10 to 30 give {0.05, -0.05}.
    return WorldFileParams{{cell, -cell}, top_left};
  }
  if (converter.GetCellSizeUnits() != TCellSizeUnits::kMetres) return std::nullopt;
  const TDoublePoint origin = converter.LonLat2Metr(top_left);
  const TDoublePoint end = converter.LonLat2Metr(bottom_right);
  // No sign is set here, as it comes from the subtraction: with Y falling from 5000 to 3000 over
  // 200 rows the step is -10.
  return WorldFileParams{{(end.X - origin.X) / width, (end.Y - origin.Y) / height}, origin};
}

}  // namespace zav
