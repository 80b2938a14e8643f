// How the tiles of one map are downloaded.
#pragma once

#include "config/announce_every_read.h"
#include "maps/config/map_setting.h"
#include "maps/config/snapshots.h"
#include "settings/inet_config.h"

namespace zav {

// A change of the Internet settings counts as a change of this element.
class TTileDownloaderConfig final
    : public AnnounceEveryRead<TConfigDataElementComplexWithStaticBase<ITileDownloaderConfigStatic>> {
 public:
  TTileDownloaderConfig(Ref<IInetConfig> inet, const ITileDownloaderConfigStatic& package);

  Ref<IInetConfigStatic> GetInetConfigStatic() const { return inet_->GetStatic(); }

  Setting<bool> Enabled;  // Stays false when the package allows no downloads.
  Setting<bool> AllowUseCookie;
  Setting<bool> IgnoreContentType;
  Setting<std::string> DefaultContentType;
  Setting<std::string> ContentType;
  MapSetting<int32_t> Sleep;
  MapSetting<int32_t> MaxConnectToServerCount;  // 1 to 64 once it has been set or read.
  Setting<int32_t> IteratorSubRectAlign;
  Setting<TPoint> IteratorSubRectSize;

 private:
  Ref<ITileDownloaderConfigStatic> CreateStatic() const override;

  const Ref<IInetConfig> inet_;
};

using ITileDownloaderConfig = TTileDownloaderConfig;

}  // namespace zav
