// Calibrates an image of 512 by 256 pixels whose top left corner is at 90 degrees west on the equator.
#pragma once

#include <gtest/gtest.h>

#include "formats/calibration/map_calibration.h"
#include "geometry/coord_converter_factory.h"
#include "support/temp_folder.h"

namespace zav::test {

class CalibrationTest : public testing::Test {
 protected:
  enum Writer { kOzi, kDat, kKml, kTab, kWorld };

  CalibrationStatus Save(int writer, const std::string& image, const Ref<ICoordConverter>& converter,
                         TPoint end = {768, 768}) const {
    return writers_->Get(writer)->SaveCalibrationInfo(folder_.Path(image), {256, 512}, end, 2, *converter);
  }
  Ref<ICoordConverter> Converter(int epsg) const { return converters_->GetCoordConverterByCode(epsg); }

  const TempFolder folder_;
  const Ref<IMapCalibrationList> writers_ = MakeRef<TMapCalibrationListBasic>();
  const Ref<ICoordConverterFactory> converters_ = MakeRef<TCoordConverterFactorySimple>();
};

}  // namespace zav::test
