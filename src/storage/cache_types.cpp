#include "storage/cache_types.h"

#include <algorithm>

#include "core/io/path.h"
#include "storage/file/tile_storage_file_system.h"
#include "storage/ram/tile_storage_in_ram.h"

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

constexpr CacheType kCacheTypes[] = {
    {kCacheTypeGMV, "GoogleMV", &Roots::OldCPath, kGMV, BuildFiles},
    {kCacheTypeZAV, "ZAV.Velmor", &Roots::NewCPath, kZAV, BuildFiles},
    {kCacheTypeES, "EarthSlicer 1.95", &Roots::ESCPath, kES, BuildFiles},
    {kCacheTypeGM, "GlobalMapper Tiles", &Roots::GMTilesPath, kGM1, BuildFiles},
    {kCacheTypeGMAux, "Files GM Aux", &Roots::GMTilesPath, kGM2, BuildFiles},
    {kCacheTypeGMBing, "Files GM Bing", &Roots::GMTilesPath, kGM3, BuildFiles},
    {kCacheTypeMobAt, "Files Mobile Atlas", &Roots::MobAtCachePath, kMobAt, BuildFiles},

    {kCacheTypeBerkeleyDB, "BerkeleyDB", &Roots::BDBCachePath, kBerkeleyDB, nullptr},
    {kCacheTypeBerkeleyDBVersioned, "BerkeleyDB (Versioned)", &Roots::BDBVerCachePath, kBerkeleyDB, nullptr},

    {kCacheTypeDBMS, "DBMS", &Roots::DBMSCachePath, std::nullopt, nullptr},

    {kCacheTypeSQLite, "SQLite3", &Roots::SQLiteCachePath, kSQLite, nullptr},
    {kCacheTypeMBtiles, "MBtiles", &Roots::MBTilesCachePath, kMBtiles, nullptr},

    {kCacheTypeRAM, "RAM", nullptr, std::nullopt, BuildRAM},
    {kCacheTypeDefault, "By default", nullptr, std::nullopt, nullptr},

    {kCacheTypeGE, "GE cache", &Roots::GECachePath, std::nullopt, nullptr},
    {kCacheTypeGC, "GC cache", &Roots::GCCachePath, std::nullopt, nullptr},
};

Ref<IContentTypeInfoBasic> MainContentType(int code, const IContentTypeManager& types,
                                           const TileStorageSettings& settings) {
  if (IsCacheLibraryCode(code)) return types.GetInfo("image/jpeg");
  if (auto type = types.GetInfoByExt(settings.TileFileExt)) return type;
  throw ETileStorageUnknownTileFileExt(settings.TileFileExt);
}

bool IsGeographicQuadGrid(const ICoordConverter& converter) {
  return converter.GetProjectionEPSG() == 4326 && converter.GetTileSplitCode() == 1;
}

}  // namespace

std::span<const CacheType> CacheTypes() { return kCacheTypes; }

const CacheType* FindCacheType(int code) {
  const CacheType* type = std::ranges::find(kCacheTypes, code, &CacheType::code);
  return type == std::end(kCacheTypes) ? nullptr : type;
}

bool IsUnknownCacheTypeCode(int code) { return !FindCacheType(code); }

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
  if (!type || !type->build) throw ETileStorageUnknownCacheTypeCode(std::to_string(code));
  Assert(settings.CoordConverter);
  if (IsCacheLibraryCode(code) && !IsGeographicQuadGrid(*settings.CoordConverter)) {
    throw ETileStorageInvalidProjection(std::to_string(code));
  }
  StorageSetup setup{
      .version_factory = std::move(version_factory),
      .converter = settings.CoordConverter,
      .content_type = MainContentType(code, *services.content_types, settings),
      .name_generator = services.name_generators->GetGenerator(code, settings.IsVersioned),
      .path = address.path,
  };
  return type->build({services, settings, code, std::move(setup), std::move(mem_cache)});
}

}  // namespace zav
