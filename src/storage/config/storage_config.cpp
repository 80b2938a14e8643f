/*
 * Lays a user's changes over the immutable defaults of a map and hands out the result as a
 * snapshot. The name, the read-only flag and the three permissions depend on one another, so they
 * are changed through setters that apply the rules again in a fixed order: name, then flag, then
 * permissions. Reading a config goes through the same setters.
 */
#include "storage/config/storage_config.h"

namespace zav {
namespace {

constexpr char kCacheTypeKey[] = "CacheType";
constexpr char kNameInCacheKey[] = "NameInCache";
constexpr char kIsReadOnlyKey[] = "IsReadOnly";

Ref<ISimpleTileStorageConfigStatic> Required(Ref<ISimpleTileStorageConfigStatic> defaults) {
  // Checked while the first member is initialised, because the settings after it take their
  // initial values from the defaults.
  Assert(defaults);
  return defaults;
}

}  // namespace

TSimpleTileStorageConfig::TSimpleTileStorageConfig(Ref<ISimpleTileStorageConfigStatic> defaults)
    : defaults_(Required(std::move(defaults))),
      CacheTypeCode(*this, kCacheTypeKey, defaults_->CacheTypeCode,
                    [this](int code) -> std::optional<int> {
                      // With a default of kCacheTypeGE each new code is refused; with another
                      // default only kCacheTypeGE is.
                      if (code == kCacheTypeGE || defaults_->CacheTypeCode == kCacheTypeGE) return std::nullopt;
                      return code;
                    }),
      AllowAdd(Permission(defaults_->Abilities.GetAllowAdd())),
      AllowDelete(Permission(defaults_->Abilities.GetAllowDelete())),
      AllowReplace(Permission(defaults_->Abilities.GetAllowReplace())) {}

// The filter looks at the read-only flag only when a value is set, so a change of the flag has to
// set the permissions again.
Setting<bool> TSimpleTileStorageConfig::Permission(bool by_default) {
  return {*this, kNotStored, by_default,
          [this, by_default](bool allow) { return allow && by_default && !GetIsReadOnly(); }};
}

void TSimpleTileStorageConfig::SetNameInCache(std::string name) {
  Change([&] {
    name_in_cache_.Set(std::move(name));
    // An emptied name turns the flag on. A name given later does not turn it off, since the
    // current value is what is passed.
    SetIsReadOnly(GetIsReadOnly());
  });
}

void TSimpleTileStorageConfig::SetIsReadOnly(bool is_read_only) {
  Change([&] {
    is_read_only_.Set(is_read_only || defaults_->Abilities.GetIsReadOnly() || GetNameInCache().empty());
    // Setting a value to itself is not idle: it runs the filter of Permission against the new
    // flag, which must therefore be set first. A permission once cleared reads false and stays so
    // when the flag is lifted.
    for (Setting<bool>* allow : {&AllowAdd, &AllowDelete, &AllowReplace}) allow->Set(allow->Get());
  });
}

// The abilities are derived again here: if all three permissions are off, the snapshot reports
// read-only even where the flag is not set.
Ref<ISimpleTileStorageConfigStatic> TSimpleTileStorageConfig::CreateStatic() const {
  return MakeRef<TSimpleTileStorageConfigStatic>(TileStorageSettings{
      .CoordConverter = GetCoordConverter(),
      .CacheTypeCode = CacheTypeCode.Get(),
      .NameInCache = GetNameInCache(),
      .TileFileExt = GetTileFileExt(),
      .Abilities = {GetIsReadOnly(), AllowAdd.Get(), AllowDelete.Get(), AllowReplace.Get()},
      .UseMemCache = UseMemCache.Get(),
      .IsVersioned = GetIsVersioned(),
      .TileCompressionMode = GetTileCompressionMode(),
      .MemCacheCapacity = MemCacheCapacity.Get(),
      .MemCacheTTL = MemCacheTTL.Get(),
      .MemCacheClearStrategy = MemCacheClearStrategy.Get(),
  });
}

void TSimpleTileStorageConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (!provider) return;
  TConfigDataElementBase::DoReadConfig(provider);
  // The name must come before the flag. With an empty default name and a stored name "roads", the
  // other order would turn read-only on for the empty name, and the name would not lift it.
  SetNameInCache(provider->ReadAnsiString(kNameInCacheKey, GetNameInCache()));
  SetIsReadOnly(provider->ReadBool(kIsReadOnlyKey, GetIsReadOnly()));
  SetChanged();
}

void TSimpleTileStorageConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (!provider) return;
  // A value equal to its default is left out, so a later reading takes the default of that time.
  WriteDifference(*provider, kCacheTypeKey, CacheTypeCode.Get(), defaults_->CacheTypeCode);
  WriteDifference(*provider, kNameInCacheKey, GetNameInCache(), defaults_->NameInCache);
  WriteDifference(*provider, kIsReadOnlyKey, GetIsReadOnly(), defaults_->Abilities.GetIsReadOnly());
}

}  // namespace zav
