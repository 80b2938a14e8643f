// The program-wide settings that maps read while they load and draw.
#pragma once

#include "config/announce_every_read.h"
#include "imaging/resampling/image_resampler_factory.h"
#include "settings/setting_kinds.h"

namespace zav {

// The defaults of every map package.
class TZmpConfig final : public AnnounceEveryRead<> {
 public:
  Setting<int> MaxConnectToServerCount{*this, "MaxConnectToServerCount", 4};
  Setting<bool> UseMemCache{*this, "UseMemCache", true};
  Setting<int> MemCacheCapacity{*this, "MemCacheCapacity", 100};
  Setting<int> MemCacheTTL{*this, "MemCacheTTL", 60000};
  Setting<int> MemCacheClearStrategy{*this, "MemCacheClearStrategy", 1};
};

class TMainMemCacheConfig final : public TConfigDataElementBase {
 public:
  // How many decoded tiles each map keeps.
  Setting<int> UICachePerZmp{*this, "UICachePerZmp", 100, Clamp{0, 400}};
};

class TGlobalDownloadConfig final : public AnnounceEveryRead<> {
 public:
  Setting<bool> GoNextTile{*this, "GoNextTile", true};
  Setting<bool> SessionLastSuccess{*this, "SessionLastSuccess", true};
  Setting<bool> SaveTNE{*this, "SaveTNE", false};
};

// The resampler chosen for one purpose.
class TImageResamplerConfig final : public AnnounceEveryRead<> {
 public:
  explicit TImageResamplerConfig(Ref<IImageResamplerFactoryList> list)
      : ResamplingType(*this, "ResamplingType", 0, Clamp{0, list->Count() - 1}), list_(std::move(list)) {}

  const Ref<IImageResamplerFactoryList>& GetList() const { return list_; }
  Ref<IImageResamplerFactory> GetActiveFactory() const { return list_->Get(ResamplingType.Get()); }

  // An index into the list.
  CorrectedSetting ResamplingType;

 private:
  const Ref<IImageResamplerFactoryList> list_;
};

using IZmpConfig = TZmpConfig;
using IMainMemCacheConfig = TMainMemCacheConfig;
using IGlobalDownloadConfig = TGlobalDownloadConfig;
using IImageResamplerConfig = TImageResamplerConfig;

}  // namespace zav
