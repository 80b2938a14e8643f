// Elevations from grid files of 16-bit samples, one file for each square degree: raw, or uncompressed TIFF with one
// strip a line. Reads a few bytes for each question and keeps the last file open, so it serves one thread at a time.
#pragma once

#include <memory>
#include <string>

#include "config/config_data_provider.h"
#include "terrain/terrain_provider.h"

namespace zav {

class TTerrainProviderByExternal final : public ITerrainProvider {
 public:
  // `section` is the provider's in "ZAVTerrain.ini". A projected grid is available, but never has an elevation.
  TTerrainProviderByExternal(const std::string& terrain_folder, const IConfigDataProvider& section, bool is_projected);

  // A file that is missing, short or of another shape has no elevation.
  float GetPointElevation(TDoublePoint lon_lat, Zoom) override;
  bool GetAvailable() const override { return enabled_; }
  Ref<INotifier> GetStateChangeNotifier() const override { return nullptr; }

 private:
  std::optional<uint16_t> ReadSample(const std::string& file_name, uint32_t row, uint32_t column);

  const bool is_projected_;
  const int32_t samples_;
  const int32_t lines_;
  const int32_t void_value_;
  const bool swap_bytes_;
  std::string name_start_;
  const std::string suffix_;
  bool enabled_;
  std::string open_name_;
  std::unique_ptr<platform::File> file_;
};

}  // namespace zav
