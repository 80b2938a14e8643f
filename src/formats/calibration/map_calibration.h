// Writers of the files that tell other programs where on the earth a saved image of the map lies. They hold no state.
#pragma once

#include <cstdint>
#include <string>

#include "core/lists/interface_list.h"
#include "geometry/coord_converter.h"

namespace zav {

// The values are those of S_OK and E_UNEXPECTED.
enum class CalibrationStatus : uint32_t { kOk = 0, kUnexpected = 0x8000FFFF };

struct CalibratedImage;

class TMapCalibration final : public IInterface {
 public:
  using Writer = void (*)(const CalibratedImage& image);

  TMapCalibration(const char* name, const char* description, Writer writer)
      : name_(name), description_(description), writer_(writer) {}

  // The extension of the main file.
  std::string GetName() const { return name_; }
  std::string GetDescription() const { return description_; }

  // Writes beside the image `file_name`, which covers the map pixels from `xy1` up to, and without, `xy2`. Files
  // written before a failure stay.
  [[nodiscard]] CalibrationStatus SaveCalibrationInfo(const std::string& file_name, TPoint xy1, TPoint xy2, Zoom zoom,
                                                      const ICoordConverter& converter) const noexcept;

 private:
  const char* const name_;
  const char* const description_;
  const Writer writer_;
};

using IMapCalibration = TMapCalibration;

// OziExplorer, Radio Mobile, ground overlay, MapInfo and world files, in this order.
class TMapCalibrationListBasic final : public TSimpleInterfaceList<IMapCalibration> {
 public:
  TMapCalibrationListBasic();

  // Nil for a bad index.
  Ref<IMapCalibration> Get(int index) const;
};

using IMapCalibrationList = TMapCalibrationListBasic;

}  // namespace zav
