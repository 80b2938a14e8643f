// Settings of outside services: imagery catalogues, and finding the position through a GSM modem.
#pragma once

#include <climits>
#include <string>

#include "config/announce_every_read.h"
#include "config/path_config.h"
#include "settings/setting_kinds.h"

namespace zav {

class TMapSvcScanConfig final : public TConfigDataElementBase {
 public:
  explicit TMapSvcScanConfig(Ref<IPathConfig> path) : Path(std::move(path)) {}

  const Ref<IPathConfig> Path;
  Setting<bool> UseStorage{*this, "UseStorage", true};
  Setting<bool> ShowOnlyNew{*this, "ShowOnlyNew", false};
  Setting<bool> MakeOnlyNew{*this, "MakeOnlyNew", true};
  CorrectedSetting SearchRectMode{*this, "SearchRectMode", 0, Clamp{0, INT_MAX}};
  Setting<int> OldAfterDays{*this, "OldAfterDays", 1};
  Setting<int> DataDoorsState{*this, "DataDoorsState", 0};
  Setting<int> KosmosnimkiState{*this, "KosmosnimkiState", 0};
  Setting<int> RosCosmosState{*this, "RosCosmosState", 0};
  Setting<std::string> RosCosmosUserName{*this, "RosCosmosUserName", ""};
  PasswordSetting RosCosmosPassword{*this, "RosCosmosPassword", ""};
};

class TGSMGeoCodeConfig final : public AnnounceEveryRead<> {
 public:
  Setting<bool> UseGSMByCOM{*this, "UseGSMByCOM", true};
  Setting<std::string> Port{*this, "Port", "COM1"};
  Setting<int> BaudRate{*this, "BaudRate", 4800};
  Setting<int> WaitTime{*this, "WaitTime", 200};
};

using IMapSvcScanConfig = TMapSvcScanConfig;
using IGSMGeoCodeConfig = TGSMGeoCodeConfig;

}  // namespace zav
