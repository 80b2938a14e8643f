#include "storage/berkeley/berkeley_config.h"

#include "config/ini/ini_provider.h"

namespace zav {

TTileStorageBerkeleyDBConfigStatic TTileStorageBerkeleyDBConfigStatic::Read(const std::string& root) {
  TTileStorageBerkeleyDBConfigStatic config;
  const auto section =
      MakeRef<TConfigDataProviderByIniFile>(IniFile::Load(root + "StorageConfig.ini"))->GetSubItem("BerkeleyDB");
  if (!section) return config;
  config.IsReadOnly = section->ReadBool("IsReadOnly", config.IsReadOnly);
  config.SyncInterval = section->ReadInteger("SyncInterval", config.SyncInterval);
  config.CommitsCountToSync = section->ReadInteger("CommitsCountToSync", config.CommitsCountToSync);
  config.PoolSize = section->ReadInteger("PoolSize", config.PoolSize);
  config.PoolObjectTTL = section->ReadInteger("PoolObjectTTL", config.PoolObjectTTL);
  config.DatabasePageSize = section->ReadInteger("DatabasePageSize", config.DatabasePageSize);
  config.OnDeadLockRetryCount = section->ReadInteger("OnDeadLockRetryCount", config.OnDeadLockRetryCount);
  config.IsFullVerboseMode = section->ReadBool("IsFullVerboseMode", config.IsFullVerboseMode);
  return config;
}

}  // namespace zav
