// What one map may be used for.
#pragma once

#include "config/announce_every_read.h"
#include "maps/config/map_setting.h"
#include "maps/config/snapshots.h"
#include "storage/config/storage_config.h"

namespace zav {

class TMapAbilitiesConfig final
    : public AnnounceEveryRead<TConfigDataElementWithStaticBase<IMapAbilitiesConfigStatic>> {
 public:
  TMapAbilitiesConfig(const Ref<IMapAbilitiesConfigStatic>& package, Ref<ISimpleTileStorageConfig> storage);

  bool GetIsLayer() const { return package_->GetIsLayer(); }

  MapSetting<bool> IsShowOnSmMap;
  // True only while the package allows downloads and the storage takes tiles. It does not come back by itself.
  MapSetting<bool> UseDownload;

 private:
  Ref<IMapAbilitiesConfigStatic> CreateStatic() const override;
  bool CanDownload() const;
  void FollowStorage();

  const Ref<IMapAbilitiesConfigStatic> package_;
  const Ref<ISimpleTileStorageConfig> storage_;
  Subscription on_storage_change_;
};

using IMapAbilitiesConfig = TMapAbilitiesConfig;

}  // namespace zav
