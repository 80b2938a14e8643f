// The table of cache types: for each code its name, its root folder, its file names and the storage that serves it.
#pragma once

#include <span>

#include "storage/caches/tile_info_mem_cache.h"
#include "storage/config/storage_config.h"
#include "storage/storage_services.h"
#include "storage/tile_storage_abstract.h"

namespace zav {

// The message of each is the offending code or extension.
class ETileStorageInvalidProjection : public Exception {
 public:
  using Exception::Exception;
};

class ETileStorageUnknownTileFileExt : public Exception {
 public:
  using Exception::Exception;
};

class ETileStorageUnknownCacheTypeCode : public Exception {
 public:
  using Exception::Exception;
};

// All that a storage can be built from. The references last only for the build.
struct StorageRequest {
  const StorageServices& services;
  const TileStorageSettings& settings;
  int code;  // Never the default code.
  // The content type is that of the tile extension, and JPEG for the cache libraries.
  StorageSetup setup;
  Ref<ITileInfoBasicMemCache> mem_cache;  // May be nil.
};

struct CacheType {
  int code;
  std::string_view name;
  const Ref<IPathConfig> IGlobalCacheConfig::*root;  // Null without a folder.
  std::optional<NameScheme> scheme;
  Ref<ITileStorage> (*build)(const StorageRequest& request);
};

// In the order in which they are offered.
std::span<const CacheType> CacheTypes();
// Null for an unknown code.
const CacheType* FindCacheType(int code);
bool IsUnknownCacheTypeCode(int code);

// Nil for a cache type without file names. The default code and an unknown one fail an assertion.
Ref<ITileFileNameGenerator> NameGeneratorOf(const ITileFileNameGeneratorsList& generators, int code,
                                            bool with_version_folder);

// The storage that a map's settings stand for.
struct StorageAddress {
  int code = kCacheTypeDefault;
  std::string path;

  bool operator==(const StorageAddress&) const = default;
};

// Replaces the default code. The path is a folder with its trailing separator; a DBMS gets the name as it was typed.
StorageAddress LocateStorage(const IGlobalCacheConfig& cache_config, const TileStorageSettings& settings);

// Raises one of the errors above, or whatever the storage's constructor does.
Ref<ITileStorage> BuildStorage(const StorageAddress& address, const StorageServices& services,
                               const TileStorageSettings& settings, Ref<IMapVersionFactory> version_factory,
                               Ref<ITileInfoBasicMemCache> mem_cache);

}  // namespace zav
