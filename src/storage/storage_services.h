// The program-wide objects that the storages of all maps share.
#pragma once

#include "content/content_type_manager.h"
#include "core/events/notifier_time.h"
#include "settings/global_cache_config.h"
#include "storage/berkeley/global_berkeley_helper.h"
#include "storage/naming/tile_file_name_generators.h"

namespace zav {

struct StorageServices {
  Ref<IGlobalCacheConfig> cache_config = nullptr;
  Ref<IContentTypeManager> content_types = nullptr;
  // The garbage collector's, for storages that close idle files.
  Ref<INotifierTime> time_notifier = nullptr;
  Ref<ITileFileNameGeneratorsList> name_generators = MakeRef<TTileFileNameGeneratorsSimpleList>();
  // Without it no Berkeley DB storage can be built.
  Ref<IGlobalBerkeleyDBHelper> berkeley = nullptr;
};

}  // namespace zav
