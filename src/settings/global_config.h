// The root of the program-wide settings. Each member is filed under a section of the main configuration.
#pragma once

#include "config/languages/language_manager.h"
#include "config/path_config.h"
#include "config/threads/thread_config.h"
#include "imaging/post_processing_config.h"
#include "settings/gps_config.h"
#include "settings/inet_config.h"
#include "settings/map_settings.h"
#include "settings/monitoring_config.h"
#include "settings/service_settings.h"
#include "settings/terrain_config.h"
#include "settings/value_formats_config.h"
#include "settings/view_settings.h"
#include "vector/last_selection_info.h"

namespace zav {

// The folders from which relative paths start.
struct BasePaths {
  Ref<IPathConfig> cache;
  Ref<IPathConfig> maps;
  Ref<IPathConfig> user_data;
  Ref<IPathConfig> application;
};

// The members are read in the order of their declaration. The root neither locks them nor announces their changes:
// listen to the one that you need.
class TGlobalConfig final : public TConfigDataElementComplexBase {
 public:
  explicit TGlobalConfig(const BasePaths& bases);

  const Ref<IPathConfig> AppBasePath;
  const Ref<IPathConfig> CachePath;
  const Ref<IPathConfig> MapsPath;
  const Ref<IPathConfig> MapSvcScanPath;
  const Ref<IPathConfig> TrackPath;
  const Ref<IPathConfig> MarksPath;
  const Ref<IPathConfig> MarksIconsPath;
  const Ref<IPathConfig> MediaDataPath;
  const Ref<IPathConfig> UserDataPath;
  const Ref<IPathConfig> TerrainDataPath;
  const Ref<IPathConfig> LastSelectionFileName;
  const Ref<IPathConfig> GpsInfoFileName;
  const Ref<IPathConfig> GpsTrackFileName;

  // Kept in a file of its own, not in the configuration.
  const Ref<ILastSelectionInfo> LastSelectionInfo = AddItem(MakeRef<TLastSelectionInfo>(), nullptr, kNoLinks);
  const Ref<IGlobalAppConfig> GlobalAppConfig;
  const Ref<ILanguageManager> LanguageManager;
  const Ref<IGSMGeoCodeConfig> GSMGeoCodeConfig;
  const Ref<IInetConfig> InetConfig;
  const Ref<IWindowPositionConfig> InternalBrowserConfig;
  const Ref<IThreadConfig> ViewThreadConfig;
  const Ref<IImageResamplerConfig> TileLoadResamplerConfig;
  const Ref<IImageResamplerConfig> TileGetPrevResamplerConfig;
  const Ref<IImageResamplerConfig> TileReprojectResamplerConfig;
  const Ref<IImageResamplerConfig> TileDownloadResamplerConfig;
  const Ref<IValueToStringConverterConfig> ValueToStringConverterConfig;
  const Ref<IImageResamplerConfig> ViewResamplerConfig;
  const Ref<IImageResamplerConfig> TilesDraftsResamplerConfig;
  const Ref<IMainMemCacheConfig> MainMemCacheConfig;
  const Ref<IGPSConfig> GPSConfig;
  const Ref<IMonitoringConfig> MonitoringConfig;
  const Ref<IGlobalViewMainConfig> GlobalViewMainConfig;
  const Ref<IGlobalDownloadConfig> GlobalDownloadConfig;
  const Ref<IThreadConfig> DownloadThreadConfig;
  const Ref<ITerrainConfig> TerrainConfig;
  const Ref<IZmpConfig> ZmpConfig;
  const Ref<ILastSearchResultConfig> LastSearchResultConfig;
  const Ref<IStartUpLogoConfig> StartUpLogoConfig;
  const Ref<IBitmapPostProcessingConfig> BitmapPostProcessingConfig;
  const Ref<IMapSvcScanConfig> MapSvcScanConfig;
  const Ref<IMarksExplorerConfig> MarksExplorerConfig;

 private:
  TGlobalConfig(const BasePaths& bases, const Ref<IImageResamplerFactoryList>& resamplers);

  template <class Element, class... Args>
  Ref<Element> In(const char* section, Args&&... args) {
    return AddItem(MakeRef<Element>(std::forward<Args>(args)...), UseSubItem(section), kNoLinks);
  }
};

using IGlobalConfig = TGlobalConfig;

}  // namespace zav
