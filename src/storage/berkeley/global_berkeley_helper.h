// Shares one environment among all storages of a cache root, and keeps the error log. Safe from any thread.
#pragma once

#include <map>
#include <string>

#include "config/path_config.h"
#include "core/synchronizer.h"
#include "core/text/text.h"
#include "storage/berkeley/berkeley_environment.h"

namespace zav {

class TGlobalBerkeleyDBHelper final : public IInterface {
 public:
  explicit TGlobalBerkeleyDBHelper(Ref<IPathConfig> cache_base);

  // A relative root lies under the cache base. The first client's settings and EPSG code hold for all.
  Ref<IBerkeleyDBEnvironment> AllocateEnvironment(const TTileStorageBerkeleyDBConfigStatic& config, int32_t epsg,
                                                  const std::string& root);
  // The last client's call closes the environment, before anybody can allocate that root again.
  void FreeEnvironment(const Ref<IBerkeleyDBEnvironment>& environment);

  // Appends to "sdb.log" in the cache base.
  void LogErrorMessage(const std::string& text) const;

 private:
  struct Shared {
    Ref<IBerkeleyDBEnvironment> environment;
    int clients = 0;
  };

  const Ref<IPathConfig> cache_base_;
  const Ref<IReadWriteSync> lock_ = MakeSyncCS();
  std::map<std::string, Shared, TextLess> environments_;
};

using IGlobalBerkeleyDBHelper = TGlobalBerkeleyDBHelper;

}  // namespace zav
