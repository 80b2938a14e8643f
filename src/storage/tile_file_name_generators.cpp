/*
 * Builds a name generator for each scheme and version folder setting once, then answers lookups by
 * cache type code from those ready tables.
 */
#include "storage/tile_file_name_generators.h"

#include "storage/cache_types.h"

namespace zav {

TTileFileNameGeneratorsSimpleList::TTileFileNameGeneratorsSimpleList() {
  for (const bool with_version_folder : {false, true}) {
    // GetGenerator uses the scheme's number as an index, so this loop must start at 0, leave no
    // gap and end at the last scheme.
    for (int scheme = 0; scheme <= static_cast<int>(NameScheme::kMobAt); ++scheme) {
      generators_[with_version_folder].push_back(
          MakeRef<TTileFileNameGeneratorBase>(static_cast<NameScheme>(scheme), with_version_folder));
    }
  }
}

Ref<ITileFileNameGenerator> TTileFileNameGeneratorsSimpleList::GetGenerator(int cache_type_code,
                                                                            bool with_version_folder) const {
  const CacheType* type = FindCacheType(cache_type_code);
  Assert(type && cache_type_code != kCacheTypeDefault, "No such cache type");
  return type->scheme ? generators_[with_version_folder][static_cast<size_t>(*type->scheme)] : nullptr;
}

}  // namespace zav
