/*
 * Makes one generator for each scheme up to kMobAt and each folder choice at construction, after
 * which a lookup is plain indexing into lists that no longer change.
 */
#include "storage/naming/tile_file_name_generators.h"

namespace zav {

TTileFileNameGeneratorsSimpleList::TTileFileNameGeneratorsSimpleList() {
  for (const bool with_version_folder : {false, true}) {
    for (int scheme = 0; scheme <= static_cast<int>(NameScheme::kMobAt); ++scheme) {
      // Pushed in the order of the enum values, because GetGenerator uses the scheme's number as
      // its index.
      generators_[with_version_folder].push_back(
          MakeRef<TTileFileNameGeneratorBase>(static_cast<NameScheme>(scheme), with_version_folder));
    }
  }
}

Ref<ITileFileNameGenerator> TTileFileNameGeneratorsSimpleList::GetGenerator(NameScheme scheme,
                                                                            bool with_version_folder) const {
  return generators_[with_version_folder][static_cast<size_t>(scheme)];
}

}  // namespace zav
