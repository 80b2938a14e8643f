// The program-wide objects that all maps share. None may be nil.
#pragma once

#include "config/languages/language_manager.h"
#include "core/hash_function.h"
#include "imaging/bitmap32_static_factory.h"
#include "settings/inet_config.h"
#include "settings/map_settings.h"
#include "storage/storage_services.h"
#include "storage/versions/map_version_factory.h"

namespace zav {

struct MapServices {
  // The maps use its cache settings, content types and time notifier too.
  StorageServices storage;
  Ref<ILanguageManager> languages;
  Ref<IMapVersionFactoryList> version_factories;
  Ref<IBitmap32StaticFactory> bitmaps;
  Ref<IHashFunction> hash_function;
  Ref<IMainMemCacheConfig> mem_cache_config;
  Ref<IInetConfig> inet_config;
  Ref<IGlobalDownloadConfig> download_config;
  Ref<IImageResamplerConfig> load_resampler;
  Ref<IImageResamplerConfig> get_prev_resampler;
  Ref<IImageResamplerConfig> reproject_resampler;
};

}  // namespace zav
