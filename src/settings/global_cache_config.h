// The default kind of tile cache, and the root folder of each kind.
#pragma once

#include "config/path_config.h"
#include "config/setting.h"

namespace zav {

// Reads itself from the main provider. A change of a root is announced by that root alone.
class TGlobalCacheConfig final : public TConfigDataElementComplexBase {
  // The members are made in the order in which they are read, and the roots need this one.
  const Ref<IPathConfig> base_;

 public:
  explicit TGlobalCacheConfig(Ref<IPathConfig> cache_base) : base_(std::move(cache_base)) {}

  // A cache type code. One that cannot be the default is ignored.
  Setting<uint8_t> DefCache{*this, "DefCache", 2, OnlyDefaultable};

  const Ref<IPathConfig> OldCPath = AddRoot("GMVC", "cache_old");
  const Ref<IPathConfig> NewCPath = AddRoot("ZAVC", "cache");
  const Ref<IPathConfig> ESCPath = AddRoot("ESC", "cache_ES");
  const Ref<IPathConfig> GMTilesPath = AddRoot("GMTiles", "cache_gmt");
  const Ref<IPathConfig> GECachePath = AddRoot("GECache", "cache_GE");
  const Ref<IPathConfig> GCCachePath = AddRoot("GCCache", "cache_GC");
  const Ref<IPathConfig> BDBCachePath = AddRoot("BDBCache", "cache_db");
  const Ref<IPathConfig> BDBVerCachePath = AddRoot("BDBVerCache", "cache_dbv");
  const Ref<IPathConfig> DBMSCachePath = AddRoot("DBMSCache", "ZAVGIS_DBMS\\$");
  const Ref<IPathConfig> SQLiteCachePath = AddRoot("SQLiteCache", "cache_SQLite3");
  const Ref<IPathConfig> MBTilesCachePath = AddRoot("MBtilesCache", "cache_MBtiles");
  const Ref<IPathConfig> MobAtCachePath = AddRoot("MobAtCache", "cache_mobat");

 private:
  static std::optional<uint8_t> OnlyDefaultable(uint8_t code);

  Ref<IPathConfig> AddRoot(const char* key, const char* default_path);
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;
};

using IGlobalCacheConfig = TGlobalCacheConfig;

}  // namespace zav
