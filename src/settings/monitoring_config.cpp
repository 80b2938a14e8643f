#include "settings/monitoring_config.h"

namespace zav {

TMonitoringServiceUserConfig::TMonitoringServiceUserConfig(const std::string& name)
    : Enabled(*this, (name + "_Enabled").c_str(), false),
      stopped_on_error_(*this, (name + "_StoppedOnError").c_str(), false),
      IgnoreErrors(*this, (name + "_IgnoreErrors").c_str(), false) {}

std::string TMonitoringServiceUserConfig::GetLastError() const {
  ConfigReadLock lock(*this);
  return last_error_;
}

void TMonitoringServiceUserConfig::StopOnError(std::string error) {
  Change([&] {
    last_error_ = std::move(error);
    if (!IgnoreErrors.Get()) stopped_on_error_.Set(true);
  });
}

void TMonitoringServiceUserConfig::ResetError() {
  Change([this] {
    last_error_.clear();
    stopped_on_error_.Set(false);
  });
}

Ref<IPathConfig> TMonitoringConfig::GetPath() const {
  ConfigReadLock lock(*this);
  return path_;
}

Ref<IMonitoringServiceUserConfig> TMonitoringConfig::GetOrCreate(Services& services, const TGUID& guid) {
  Ref<IMonitoringServiceUserConfig> service;
  Change([&] {
    if (!services.by_guid.contains(guid)) {
      const auto created = MakeRef<TMonitoringServiceUserConfig>(GUIDToString(guid) + services.suffix);
      created->ReadConfig(provider_);
      services.by_guid.emplace(guid, created);
    }
    service = services.by_guid.at(guid);
  });
  return service;
}

void TMonitoringConfig::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  constexpr char kPathKey[] = "PrimaryPath";
  if (!provider) return;
  provider_ = provider;
  TConfigDataElementBase::DoReadConfig(provider);
  const std::string path = provider->ReadString(kPathKey, "");
  path_ = MakeRef<TPathConfig>(kPathKey, path.empty() ? ".\\Monitoring" : path, base_path_);
}

void TMonitoringConfig::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  TConfigDataElementBase::DoWriteConfig(provider);
  for (const Services* services : {&s_, &r_}) {
    for (const auto& [guid, service] : services->by_guid) service->WriteConfig(provider);
  }
}

}  // namespace zav
