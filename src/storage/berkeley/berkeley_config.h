// The settings of one Berkeley DB cache.
#pragma once

#include <cstdint>
#include <string>

namespace zav {

struct TTileStorageBerkeleyDBConfigStatic {
  // From section "BerkeleyDB" of "StorageConfig.ini" in `root`, when there is one.
  static TTileStorageBerkeleyDBConfigStatic Read(const std::string& root);

  bool IsReadOnly = false;
  int32_t SyncInterval = 300'000;
  int32_t CommitsCountToSync = 1000;
  int32_t PoolSize = 32;
  int32_t PoolObjectTTL = 60'000;
  int32_t DatabasePageSize = 1024;
  int32_t OnDeadLockRetryCount = 3;
  bool IsFullVerboseMode = false;
};

}  // namespace zav
