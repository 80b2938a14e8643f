#include "settings/terrain_config.h"

namespace zav {
namespace {

constexpr char kPrimaryProviderKey[] = "PrimaryProvider";

}  // namespace

void TTerrainConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (!provider) return;
  TConfigDataElementBase::DoReadConfig(provider);
  const TGUID primary = StringToGUID(provider->ReadString(kPrimaryProviderKey, GUIDToString(PrimaryProvider.Get())));
  PrimaryProvider.Set(primary);
  CurrentProvider.Set(primary);
  SetChanged();
}

void TTerrainConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  TConfigDataElementBase::DoWriteConfig(provider);
  if (provider) provider->WriteString(kPrimaryProviderKey, GUIDToString(PrimaryProvider.Get()));
}

}  // namespace zav
