// Where and how one map's tiles are cached: the package's defaults, and the user's changes over them.
#pragma once

#include <cstdint>
#include <string>

#include "config/setting.h"
#include "geometry/coord_converter.h"
#include "storage/config/cache_type_codes.h"
#include "storage/config/storage_abilities.h"

namespace zav {

// 0 for anything but the modes of archive/compression.h.
constexpr uint8_t NormalizeTileCompressionMode(int mode) {
  return mode >= 0 && mode <= 3 ? static_cast<uint8_t>(mode) : 0;
}

struct TileStorageSettings {
  Ref<ICoordConverter> CoordConverter = nullptr;
  int CacheTypeCode = kCacheTypeDefault;
  // Relative to the root of the cache type, or absolute.
  std::string NameInCache = {};
  std::string TileFileExt = {};
  TTileStorageAbilities Abilities = kAllAbilities;
  bool UseMemCache = false;
  // Each version has a folder of its own.
  bool IsVersioned = false;
  uint8_t TileCompressionMode = 0;
  int MemCacheCapacity = 0;
  int MemCacheTTL = 0;  // Milliseconds.
  int MemCacheClearStrategy = 0;
};

// An immutable snapshot: `snapshot->NameInCache`.
class TSimpleTileStorageConfigStatic final : public IInterface, public TileStorageSettings {
 public:
  explicit TSimpleTileStorageConfigStatic(TileStorageSettings values) : TileStorageSettings(std::move(values)) {}
};

using ISimpleTileStorageConfigStatic = const TSimpleTileStorageConfigStatic;

// Only what differs from the defaults is written.
class TSimpleTileStorageConfig final : public TConfigDataElementWithStaticBase<ISimpleTileStorageConfigStatic> {
  const Ref<ISimpleTileStorageConfigStatic> defaults_;

 public:
  explicit TSimpleTileStorageConfig(Ref<ISimpleTileStorageConfigStatic> defaults);

  const Ref<ICoordConverter>& GetCoordConverter() const { return defaults_->CoordConverter; }
  const std::string& GetTileFileExt() const { return defaults_->TileFileExt; }
  bool GetIsVersioned() const { return is_versioned_.Get(); }
  uint8_t GetTileCompressionMode() const { return NormalizeTileCompressionMode(compression_mode_.Get()); }
  std::string GetNameInCache() const { return name_in_cache_.Get(); }
  // An empty name makes the map read-only.
  void SetNameInCache(std::string name);
  bool GetIsReadOnly() const { return is_read_only_.Get(); }
  // Becoming read-only clears the Allow values, and they stay cleared afterwards.
  void SetIsReadOnly(bool is_read_only);

  // Never changes to or from kCacheTypeGE.
  Setting<int> CacheTypeCode;
  // None goes beyond the default's, or is set while the map is read-only.
  Setting<bool> AllowAdd;
  Setting<bool> AllowDelete;
  Setting<bool> AllowReplace;
  Setting<bool> UseMemCache{*this, kNotStored, defaults_->UseMemCache};
  Setting<int> MemCacheCapacity{*this, kNotStored, defaults_->MemCacheCapacity};
  Setting<int> MemCacheTTL{*this, kNotStored, defaults_->MemCacheTTL};
  Setting<int> MemCacheClearStrategy{*this, kNotStored, defaults_->MemCacheClearStrategy};

 private:
  Setting<bool> Permission(bool by_default);
  Ref<ISimpleTileStorageConfigStatic> CreateStatic() const override;
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;

  Setting<bool> is_versioned_{*this, "VersionInCache", defaults_->IsVersioned};
  Setting<int> compression_mode_{*this, "TileCompressionMode", defaults_->TileCompressionMode};
  Setting<std::string> name_in_cache_{*this, kNotStored, defaults_->NameInCache};
  Setting<bool> is_read_only_{*this, kNotStored, defaults_->Abilities.GetIsReadOnly()};
};

using ISimpleTileStorageConfig = TSimpleTileStorageConfig;

}  // namespace zav
