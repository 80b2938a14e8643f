// Elevation grids: the input is the file of one square degree, read both as TIFF and as raw samples.
#include "config/ini/ini_provider.h"
#include "support/temp_folder.h"
#include "terrain/terrain_provider_by_external.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  static const test::TempFolder kFolder;
  for (const std::string suffix : {".tif", ".bil"}) {
    kFolder.Write("N00E000" + suffix, AsText({data, size}));
    const auto settings = MakeRef<TConfigDataProviderByIniFile>(
        IniFile("[Grid]\nEnabled=1\nSamplesCount=5\nLinesCount=5\nSuffix=" + suffix));
    const auto grid = MakeRef<TTerrainProviderByExternal>(kFolder.Path(), *settings->GetSubItem("Grid"), false);
    for (const double degrees : {0.0, 0.99}) grid->GetPointElevation({degrees, degrees}, 0);
  }
  return 0;
}
