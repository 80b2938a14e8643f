// The calibration formats. Other programs read these files, so their fixed texts must stay as they are, byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geometry/coord_converter.h"

namespace zav {

struct CalibratedImage {
  CalibratedImage(std::string file_name, TPoint xy1, TPoint xy2, Zoom zoom, const ICoordConverter& converter);

  std::string file_name;
  Zoom zoom;
  const ICoordConverter& converter;
  TPoint size;
  TPoint middle;  // A pixel of the image.
  TDoublePoint top_left;
  TDoublePoint centre;
  TDoublePoint bottom_right;
};

// Each raises when a file cannot be written.
void SaveOziFile(const CalibratedImage& image);
void SaveDatFile(const CalibratedImage& image);
void SaveKmlFile(const CalibratedImage& image);
void SaveTabFile(const CalibratedImage& image);
// Without world file parameters it writes the two projection files alone, and then raises.
void SaveWorldFiles(const CalibratedImage& image);

// In metres or degrees, as the converter measures its cells.
struct WorldFileParams {
  TDoublePoint cell_size;
  TDoublePoint origin;  // The outer corner of the top left pixel.
};

// Nothing for an image without width or height, or a converter with unknown cell units.
std::optional<WorldFileParams> CalcWorldFileParams(TDoublePoint top_left, TDoublePoint bottom_right, int width,
                                                   int height, const ICoordConverter& converter);

// Empty for a projection without a text.
std::string GetWkt(int epsg);

}  // namespace zav
