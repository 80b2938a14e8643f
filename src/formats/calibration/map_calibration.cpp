/*
 * Binds each calibration format to its extension, its description and the function that writes it,
 * and lists them for the caller to pick from. A failure while saving comes back as a status, not
 * as an exception.
 */
#include "formats/calibration/map_calibration.h"

#include "formats/calibration/calibration_files.h"

namespace zav {

CalibrationStatus TMapCalibration::SaveCalibrationInfo(const std::string& file_name, TPoint xy1, TPoint xy2, Zoom zoom,
                                                       const ICoordConverter& converter) const noexcept {
  // The image is built inside the guarded call as well, because its constructor calls the
  // converter, which may throw. An exception that left this `noexcept` method would end the
  // program.
  const bool saved = IgnoreErrors([&] { writer_(CalibratedImage(file_name, xy1, xy2, zoom, converter)); });
  return saved ? CalibrationStatus::kOk : CalibrationStatus::kUnexpected;
}

TMapCalibrationListBasic::TMapCalibrationListBasic() : TSimpleInterfaceList(5) {
  Add(MakeRef<TMapCalibration>(".map", "Привязка *.map для программы OziExplorer", SaveOziFile));
  Add(MakeRef<TMapCalibration>(".dat", "Привязка *.dat для программы Radio Mobile", SaveDatFile));
  Add(MakeRef<TMapCalibration>(".kml", "Привязка *.kml для программы Google Earth", SaveKmlFile));
  Add(MakeRef<TMapCalibration>(".tab", "Привязка *.tab", SaveTabFile));
  Add(MakeRef<TMapCalibration>(".w", "Привязка при помощи World файла и файлов с описанием проекции", SaveWorldFiles));
}

Ref<IMapCalibration> TMapCalibrationListBasic::Get(int index) const {
  return index >= 0 && index < GetCount() ? GetItem(index) : nullptr;
}

}  // namespace zav
