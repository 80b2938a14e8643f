/*
 * Keeps one shared environment for each full root path and counts its clients, so each
 * AllocateEnvironment that succeeds needs one FreeEnvironment of its own.
 */
#include "storage/berkeley/global_berkeley_helper.h"

#include "core/io/path.h"
#include "storage/storage_log.h"

namespace zav {

TGlobalBerkeleyDBHelper::TGlobalBerkeleyDBHelper(Ref<IPathConfig> cache_base) : cache_base_(std::move(cache_base)) {
  Assert(cache_base_);
}

Ref<IBerkeleyDBEnvironment> TGlobalBerkeleyDBHelper::AllocateEnvironment(
    const TTileStorageBerkeleyDBConfigStatic& config, int32_t epsg, const std::string& root) {
  const std::string full_root = IncludeTrailingPathDelimiter(CombinePath(cache_base_->GetFullPath(), root));
  WriteLock lock(lock_);
  Shared& shared = environments_[full_root];
  // Tests the environment, not whether the entry is new: if the constructor throws, an entry
  // without clients stays in the map, and the next call tries again.
  if (!shared.environment) {
    // Every client holds this helper, so it outlives the environment's use.
    shared.environment =
        MakeRef<TBerkeleyDBEnv>(full_root, epsg, config, [this](const std::string& text) { LogErrorMessage(text); });
  }
  ++shared.clients;
  return shared.environment;
}

void TGlobalBerkeleyDBHelper::FreeEnvironment(const Ref<IBerkeleyDBEnvironment>& environment) {
  WriteLock lock(lock_);
  // Two allocations of a root make clients 2: the first free leaves 1 and returns, the second
  // reaches 0 and closes.
  const auto place = environments_.find(environment->GetRootPath());
  if (place == environments_.end() || --place->second.clients > 0) return;
  environment->Close();
  environments_.erase(place);
}

void TGlobalBerkeleyDBHelper::LogErrorMessage(const std::string& text) const {
  AppendStorageLog(CombinePath(cache_base_->GetFullPath(), "sdb.log"), text);
}

}  // namespace zav
