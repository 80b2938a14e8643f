// The file name scheme of each cache type, with and without version folders. Safe from any thread.
#pragma once

#include <vector>

#include "storage/naming/tile_file_name.h"

namespace zav {

class TTileFileNameGeneratorsSimpleList final : public IInterface {
 public:
  TTileFileNameGeneratorsSimpleList();

  // Nil for a cache type without file names. The default code and an unknown one fail an assertion.
  Ref<ITileFileNameGenerator> GetGenerator(int cache_type_code, bool with_version_folder) const;

 private:
  std::vector<Ref<ITileFileNameGenerator>> generators_[2];
};

using ITileFileNameGeneratorsList = TTileFileNameGeneratorsSimpleList;

}  // namespace zav
