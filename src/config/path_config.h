// A folder or file path that is absolute, or relative to another path setting, which it then follows.
#pragma once

#include <string>

#include "config/config_data_element.h"

namespace zav {

class TPathConfig final : public TConfigDataElementBase {
 public:
  // With an empty key the path is neither read nor written. Without a base, a relative path starts at the working
  // folder.
  TPathConfig(std::string key, std::string default_path, Ref<TPathConfig> base = nullptr);

  const std::string& GetDefaultPath() const { return default_path_; }
  Ref<TPathConfig> GetBasePathConfig() const;
  void SetBasePathConfig(const Ref<TPathConfig>& base);
  // The path as configured.
  std::string GetPath() const;
  void SetPath(std::string path);
  bool GetIsRelative() const;
  // May or may not end with a separator. Only a change of this is announced.
  std::string GetFullPath() const;

 private:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;
  Subscription Follow(const Ref<TPathConfig>& base);
  void UpdateFullPath();

  const std::string key_;
  const std::string default_path_;
  Ref<TPathConfig> base_;
  std::string path_;
  // A lock of its own, so that a dependent never waits for the element lock of its base while holding its own.
  const Ref<IReadWriteSync> full_path_lock_ = MakeSyncSRWOrCS();
  std::string full_path_;
  Subscription on_base_change_;
};

using IPathConfig = TPathConfig;

}  // namespace zav
