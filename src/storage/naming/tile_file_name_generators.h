// The file name generator of each scheme, with and without version folders. Safe from any thread.
#pragma once

#include <vector>

#include "storage/naming/tile_file_name.h"

namespace zav {

class TTileFileNameGeneratorsSimpleList final : public IInterface {
 public:
  TTileFileNameGeneratorsSimpleList();

  Ref<ITileFileNameGenerator> GetGenerator(NameScheme scheme, bool with_version_folder) const;

 private:
  std::vector<Ref<ITileFileNameGenerator>> generators_[2];
};

using ITileFileNameGeneratorsList = TTileFileNameGeneratorsSimpleList;

}  // namespace zav
