/*
 * Ties each cache type's code to its name, root folder, naming scheme and builder in one table,
 * and makes storages from it. LocateStorage comes first: it replaces the default code by the
 * configured one and works out the path. BuildStorage takes that address, finds the row again,
 * checks the settings, fills a StorageSetup and hands it to the row's builder. A new type
 * therefore needs a row and a builder, and further care only where a code is singled out below.
 */
#include "storage/cache_types.h"

#include <algorithm>

#include "core/io/path.h"
#include "storage/berkeley/tile_storage_berkeley.h"
#include "storage/external/tile_storage_dbms.h"
#include "storage/external/tile_storage_dll.h"
#include "storage/file/tile_storage_file_system.h"
#include "storage/ram/tile_storage_in_ram.h"
#include "storage/sqlite/tile_storage_sqlite.h"

namespace zav {
namespace {

using Roots = IGlobalCacheConfig;
using enum NameScheme;

Ref<ITileStorage> BuildFiles(const StorageRequest& request) {
  return MakeRef<TTileStorageFileSystem>(request.setup, request.settings.TileCompressionMode);
}

Ref<ITileStorage> BuildRAM(const StorageRequest& request) {
  return MakeRef<TTileStorageInRAM>(request.setup, request.mem_cache);
}

// Serves two rows of the table; the code in the request tells the versioned kind from the plain
// one.
Ref<ITileStorage> BuildBerkeleyDB(const StorageRequest& request) {
  const StorageServices& shared = request.services;
  return MakeRef<TTileStorageBerkeleyDB>(
      request.setup, request.code == kCacheTypeBerkeleyDBVersioned,
      TTileStorageBerkeleyDB::Services{shared.berkeley, shared.content_types, request.mem_cache, shared.time_notifier});
}

// The schema is a template argument so that each instance is a plain function that fits the
// table's builder column.
template <SqliteSchema kSchema>
Ref<ITileStorage> BuildSQLite(const StorageRequest& request) {
  const auto holder = MakeRef<TTileStorageSQLiteHolder>(kSchema, request.setup, request.services.content_types,
                                                        request.settings.TileCompressionMode);
  return MakeRef<TTileStorageSQLite>(holder, request.mem_cache, request.services.time_notifier);
}

// Root and name travel apart here: the root comes from the configuration, while the setup's path
// holds the bare name that LocateStorage left alone.
Ref<ITileStorage> BuildDBMS(const StorageRequest& request) {
  const StorageServices& shared = request.services;
  return MakeRef<TTileStorageDBMS>(
      request.setup,
      TTileStorageDBMS::Options{shared.cache_config->DBMSCachePath->GetPath(), request.settings.TileCompressionMode,
                                shared.content_types, request.mem_cache, shared.time_notifier});
}

template <class Storage>
Ref<ITileStorage> BuildOverLibrary(const StorageRequest& request) {
  return MakeRef<Storage>(request.setup);
}

// Codes must be unique, since a search stops at the first match. Without a root a relative name
// falls under the working folder, without a scheme there is no name generator, and without a
// builder BuildStorage refuses the type. The default entry has none of the three: it stands for
// another code and has to be replaced before building.
constexpr CacheType kCacheTypes[] = {
    {kCacheTypeGMV, "GoogleMV", &Roots::OldCPath, kGMV, BuildFiles},
    {kCacheTypeZAV, "ZAV.Velmor", &Roots::NewCPath, kZAV, BuildFiles},
    {kCacheTypeES, "EarthSlicer 1.95", &Roots::ESCPath, kES, BuildFiles},
    {kCacheTypeGM, "GlobalMapper Tiles", &Roots::GMTilesPath, kGM1, BuildFiles},
    {kCacheTypeGMAux, "Files GM Aux", &Roots::GMTilesPath, kGM2, BuildFiles},
    {kCacheTypeGMBing, "Files GM Bing", &Roots::GMTilesPath, kGM3, BuildFiles},
    {kCacheTypeMobAt, "Files Mobile Atlas", &Roots::MobAtCachePath, kMobAt, BuildFiles},

    {kCacheTypeBerkeleyDB, "BerkeleyDB", &Roots::BDBCachePath, kBerkeleyDB, BuildBerkeleyDB},
    {kCacheTypeBerkeleyDBVersioned, "BerkeleyDB (Versioned)", &Roots::BDBVerCachePath, kBerkeleyDB, BuildBerkeleyDB},

    {kCacheTypeDBMS, "DBMS", &Roots::DBMSCachePath, std::nullopt, BuildDBMS},

    {kCacheTypeSQLite, "SQLite3", &Roots::SQLiteCachePath, kSQLite, BuildSQLite<SqliteSchema::kOwn>},
    {kCacheTypeMBtiles, "MBtiles", &Roots::MBTilesCachePath, kMBtiles, BuildSQLite<SqliteSchema::kMBtiles>},

    {kCacheTypeRAM, "RAM", nullptr, std::nullopt, BuildRAM},
    {kCacheTypeDefault, "By default", nullptr, std::nullopt, nullptr},

    {kCacheTypeGE, "GE cache", &Roots::GECachePath, std::nullopt, BuildOverLibrary<TTileStorageGE>},
    {kCacheTypeGC, "GC cache", &Roots::GCCachePath, std::nullopt, BuildOverLibrary<TTileStorageGC>},
};

// Library caches count as JPEG whatever the settings say; for the others the file extension
// decides, and one that the manager doesn't know raises an exception.
Ref<IContentTypeInfoBasic> MainContentType(int code, const IContentTypeManager& types,
                                           const TileStorageSettings& settings) {
  if (IsCacheLibraryCode(code)) return types.GetInfo("image/jpeg");
  if (auto type = types.GetInfoByExt(settings.TileFileExt)) return type;
  throw ETileStorageUnknownTileFileExt(settings.TileFileExt);
}

// EPSG 4326 is WGS 84 in degrees of latitude and longitude. The split code has to match too, since
// the projection alone doesn't fix how the map is cut into tiles.
bool IsGeographicQuadGrid(const ICoordConverter& converter) {
  return converter.GetProjectionEPSG() == 4326 && converter.GetTileSplitCode() == 1;
}

}  // namespace

std::span<const CacheType> CacheTypes() { return kCacheTypes; }

// The result points into the constant table, so it stays valid and nobody has to free it. Null for
// a code without a row.
const CacheType* FindCacheType(int code) {
  const CacheType* type = std::ranges::find(kCacheTypes, code, &CacheType::code);
  return type == std::end(kCacheTypes) ? nullptr : type;
}

// The default code counts as known, though no storage can be built from it directly.
bool IsUnknownCacheTypeCode(int code) { return !FindCacheType(code); }

// Null is a proper answer for a type without a scheme; an unknown or default code is the caller's
// mistake.
Ref<ITileFileNameGenerator> NameGeneratorOf(const ITileFileNameGeneratorsList& generators, int code,
                                            bool with_version_folder) {
  const CacheType* type = FindCacheType(code);
  Assert(type && code != kCacheTypeDefault, "No such cache type");
  return type->scheme ? generators.GetGenerator(*type->scheme, with_version_folder) : nullptr;
}

// Under the root /cache the name sat becomes /cache/sat/, while an absolute name ignores the root
// and only gets its trailing delimiter. An unknown code isn't refused here: it falls back on the
// working folder, and BuildStorage raises the error.
StorageAddress LocateStorage(const IGlobalCacheConfig& cache_config, const TileStorageSettings& settings) {
  const int code = settings.CacheTypeCode == kCacheTypeDefault ? cache_config.DefCache.Get() : settings.CacheTypeCode;
  const std::string& name = settings.NameInCache;
  if (code == kCacheTypeDBMS) return {code, name};
  const CacheType* type = FindCacheType(code);
  const Ref<IPathConfig> root = type && type->root ? cache_config.*type->root : nullptr;
  const std::string base = root ? root->GetFullPath() : platform::WorkingFolder();
  return {code, IncludeTrailingPathDelimiter(IsRelativePath(name) ? CombinePath(base, name) : name)};
}

Ref<ITileStorage> BuildStorage(const StorageAddress& address, const StorageServices& services,
                               const TileStorageSettings& settings, Ref<IMapVersionFactory> version_factory,
                               Ref<ITileInfoBasicMemCache> mem_cache) {
  const int code = address.code;
  const CacheType* type = FindCacheType(code);
  // This also stops the default code, which gets this far if the configured default is itself the
  // default code, so NameGeneratorOf below never meets it.
  if (!type || !type->build) throw ETileStorageUnknownCacheTypeCode(std::to_string(code));
  Assert(settings.CoordConverter);
  // Checked before anything is built, so that a library cache with another grid fails here and not
  // at its first tile.
  if (IsCacheLibraryCode(code) && !IsGeographicQuadGrid(*settings.CoordConverter)) {
    throw ETileStorageInvalidProjection(std::to_string(code));
  }
  StorageSetup setup{
      .version_factory = std::move(version_factory),
      .converter = settings.CoordConverter,
      .content_type = MainContentType(code, *services.content_types, settings),
      .name_generator = NameGeneratorOf(*services.name_generators, code, settings.IsVersioned),
      .path = address.path,
  };
  return type->build({services, settings, code, std::move(setup), std::move(mem_cache)});
}

}  // namespace zav
