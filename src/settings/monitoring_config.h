// Switches of the monitoring service and of each service that it watches. Reading them announces no change.
#pragma once

#include <map>
#include <string>

#include "config/path_config.h"
#include "core/guid.h"
#include "settings/setting_kinds.h"

namespace zav {

class TMonitoringServiceUserConfig final : public TConfigDataElementBase {
 public:
  // Every key starts with `name`.
  explicit TMonitoringServiceUserConfig(const std::string& name);

  bool GetStoppedOnError() const { return stopped_on_error_.Get(); }
  bool GetIsWorking() const { return Enabled.Get() && !GetStoppedOnError(); }
  std::string GetLastError() const;
  // Keeps the text, and stops the service unless its errors are ignored.
  void StopOnError(std::string error);
  void ResetError();

  FlagSetting Enabled;

 private:
  // Declared here since the keys are written in this order.
  FlagSetting stopped_on_error_;
  std::string last_error_;

 public:
  FlagSetting IgnoreErrors;
};

using IMonitoringServiceUserConfig = TMonitoringServiceUserConfig;

// Keeps the provider that it was last read from, for the services that are asked for later.
class TMonitoringConfig final : public TConfigDataElementBase {
 public:
  explicit TMonitoringConfig(Ref<IPathConfig> base_path) : base_path_(std::move(base_path)) {}

  bool GetAvailable() const { return available_.Get(); }
  // Nil before the first read; each read makes a new one.
  Ref<IPathConfig> GetPath() const;
  // Made at the first request.
  Ref<IMonitoringServiceUserConfig> GetServiceUserConfigS(const TGUID& service) { return GetOrCreate(s_, service); }
  Ref<IMonitoringServiceUserConfig> GetServiceUserConfigR(const TGUID& service) { return GetOrCreate(r_, service); }

  FlagSetting Enabled{*this, "Enabled", false};
  FlagSetting AllowSavePrivateData{*this, "AllowSavePrivateData", false};

 private:
  // Guarded by the element's lock, which thereby also keeps the provider to one thread at a time.
  struct Services {
    const char* suffix;
    std::map<TGUID, Ref<IMonitoringServiceUserConfig>> by_guid;
  };

  Ref<IMonitoringServiceUserConfig> GetOrCreate(Services& services, const TGUID& guid);
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;

  FlagSetting available_{*this, NeverWritten("Available"), false};
  const Ref<IPathConfig> base_path_;
  Ref<IPathConfig> path_;
  Ref<IConfigDataProvider> provider_;
  Services s_{"_S", {}};
  Services r_{"_R", {}};
};

using IMonitoringConfig = TMonitoringConfig;

}  // namespace zav
