// The coordinate systems of ".prj" and ".aux.xml" files.
#include "core/text/text.h"
#include "formats/calibration/calibration_files.h"

namespace zav {
namespace {

// One coordinate system, found by its EPSG number. The text has bare LF line ends until `GetWkt`
// converts them.
struct WktText {
  int epsg;
  std::string_view text;
};

// The raw strings go into the files as they stand, so indenting their lines or adding a break
// before the closing bracket would change the output. A new projection needs only a new entry,
// with a number not used by another, since the first match wins.
constexpr WktText kWktTexts[] = {
    {3395, R"(PROJCS["WGS 84 / World Mercator",
GEOGCS["WGS 84",
DATUM["WGS_1984",
SPHEROID["WGS 84",6378137,298.257223563,
AUTHORITY["EPSG","7030"]],
AUTHORITY["EPSG","6326"]],
PRIMEM["Greenwich",0,
AUTHORITY["EPSG","8901"]],
UNIT["degree",0.01745329251994328,
AUTHORITY["EPSG","9122"]],
AUTHORITY["EPSG","4326"]],
UNIT["metre",1,
AUTHORITY["EPSG","9001"]],
PROJECTION["Mercator_1SP"],
PARAMETER["central_meridian",0],
PARAMETER["scale_factor",1],
PARAMETER["false_easting",0],
PARAMETER["false_northing",0],
AUTHORITY["EPSG","3395"],
AXIS["Easting",EAST],
AXIS["Northing",NORTH]])"},
    {3785, R"(PROJCS["Popular Visualisation CRS / Mercator",
GEOGCS["Popular Visualisation CRS",
DATUM["Popular_Visualisation_Datum",
SPHEROID["Popular Visualisation Sphere",6378137,0,
AUTHORITY["EPSG","7059"]],
TOWGS84[0,0,0,0,0,0,0],
AUTHORITY["EPSG","6055"]],
PRIMEM["Greenwich",0,
AUTHORITY["EPSG","8901"]],
UNIT["degree",0.01745329251994328,
AUTHORITY["EPSG","9122"]],
AUTHORITY["EPSG","4055"]],
UNIT["metre",1,
AUTHORITY["EPSG","9001"]],
PROJECTION["Mercator_1SP"],
PARAMETER["central_meridian",0],
PARAMETER["scale_factor",1],
PARAMETER["false_easting",0],
PARAMETER["false_northing",0],
AUTHORITY["EPSG","3785"],
AXIS["X",EAST],
AXIS["Y",NORTH]])"},
    {4326, R"(GEOGCS["WGS 84",
DATUM["WGS_1984",
SPHEROID["WGS 84",6378137,298.257223563,
AUTHORITY["EPSG","7030"]],
AUTHORITY["EPSG","6326"]],
PRIMEM["Greenwich",0,
AUTHORITY["EPSG","8901"]],
UNIT["degree",0.01745329251994328,
AUTHORITY["EPSG","9122"]],
AUTHORITY["EPSG","4326"]])"},
    {53004, R"(PROJCS["Sphere_Mercator",
GEOGCS["GCS_Sphere",
DATUM["Not_specified_based_on_Authalic_Sphere",
SPHEROID["Sphere",6371000,0]],
PRIMEM["Greenwich",0],
UNIT["Degree",0.017453292519943295]],
PROJECTION["Mercator_1SP"],
PARAMETER["False_Easting",0],
PARAMETER["False_Northing",0],
PARAMETER["Central_Meridian",0],
PARAMETER["Standard_Parallel_1",0],
UNIT["Meter",1],
AUTHORITY["EPSG","53004"]])"},
};

}  // namespace

// Compares numbers only and knows no aliases: 3785 is found, while 3857 gives an empty text.
std::string GetWkt(int epsg) {
  for (const WktText& wkt : kWktTexts) {
    // A line break in a raw string is a single LF, and the files need CR LF. The last line has
    // none, because each literal ends right at its bracket.
    if (wkt.epsg == epsg) return ReplaceAll(wkt.text, "\n", "\r\n");
  }
  return "";
}

}  // namespace zav
