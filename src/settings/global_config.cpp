#include "settings/global_config.h"

#include "core/io/path.h"

namespace zav {

using platform::ThreadPriority;

TGlobalConfig::TGlobalConfig(const BasePaths& bases)
    : TGlobalConfig(bases, MakeRef<TImageResamplerFactoryListStaticSimple>()) {}

TGlobalConfig::TGlobalConfig(const BasePaths& bases, const Ref<IImageResamplerFactoryList>& resamplers)
    : AppBasePath(bases.application),
      CachePath(In<TPathConfig>("PATHtoCACHE", "PrimaryPath", ".", bases.cache)),
      MapsPath(In<TPathConfig>("PATHtoMAPS", "PrimaryPath", ".\\Maps", bases.maps)),
      MapSvcScanPath(In<TPathConfig>("PATHtoMapSvcScan", "PrimaryPath", ".\\MapSvcScan", bases.user_data)),
      TrackPath(In<TPathConfig>("PATHtoTRACKS", "PrimaryPath", ".\\TrackLog", bases.user_data)),
      MarksPath(In<TPathConfig>("PATHtoMARKS", "PrimaryPath", ".\\MarksSQLite", bases.user_data)),
      MarksIconsPath(In<TPathConfig>("PathToMarksIcons", "PrimaryPath", ".\\MarksIcons", bases.application)),
      MediaDataPath(In<TPathConfig>("PATHtoMediaData", "PrimaryPath", ".\\MediaData", bases.user_data)),
      UserDataPath(In<TPathConfig>("PATHtoUserData", "PrimaryPath", ".\\UserData", bases.user_data)),
      TerrainDataPath(In<TPathConfig>("PATHtoTerrainData", "PrimaryPath", ".\\TerrainData", bases.user_data)),
      LastSelectionFileName(In<TPathConfig>("LastSelection", "FileName", ".\\LastSelection.hlg", bases.user_data)),
      GpsInfoFileName(In<TPathConfig>("GpsData", "InfoFileName", ".\\GpsInfo.ini", bases.user_data)),
      GpsTrackFileName(In<TPathConfig>("GpsData", "TrackFileName", ".\\LastPoints.dat", bases.user_data)),
      GlobalAppConfig(In<TGlobalAppConfig>("VIEW")),
      LanguageManager(In<TLanguageManager>("View", IncludeTrailingPathDelimiter(AppBasePath->GetFullPath()) + "lang")),
      GSMGeoCodeConfig(In<TGSMGeoCodeConfig>("GSM")),
      InetConfig(In<TInetConfig>("Internet")),
      InternalBrowserConfig(In<TWindowPositionConfig>("InternalBrowser")),
      ViewThreadConfig(In<TThreadConfig>("View", ThreadPriority::kHigher)),
      TileLoadResamplerConfig(In<TImageResamplerConfig>("Maps_Load", resamplers)),
      TileGetPrevResamplerConfig(In<TImageResamplerConfig>("Maps_GetPrev", resamplers)),
      TileReprojectResamplerConfig(In<TImageResamplerConfig>("Maps_Reproject", resamplers)),
      TileDownloadResamplerConfig(In<TImageResamplerConfig>("Maps_Download", resamplers)),
      ValueToStringConverterConfig(In<TValueToStringConverterConfig>("ValueFormats", LanguageManager)),
      ViewResamplerConfig(In<TImageResamplerConfig>("View", resamplers)),
      TilesDraftsResamplerConfig(In<TImageResamplerConfig>("View_TilesDrafts", resamplers)),
      MainMemCacheConfig(In<TMainMemCacheConfig>("View")),
      GPSConfig(In<TGPSConfig>("GPS", TrackPath)),
      MonitoringConfig(In<TMonitoringConfig>("Monitoring", AppBasePath)),
      GlobalViewMainConfig(In<TGlobalViewMainConfig>("View")),
      GlobalDownloadConfig(In<TGlobalDownloadConfig>("Internet")),
      DownloadThreadConfig(In<TThreadConfig>("Internet", ThreadPriority::kLower)),
      TerrainConfig(In<TTerrainConfig>("Terrain")),
      ZmpConfig(In<TZmpConfig>("ZmpDefaultParams")),
      LastSearchResultConfig(MakeRef<TLastSearchResultConfig>()),
      StartUpLogoConfig(In<TStartUpLogoConfig>("StartUpLogo")),
      BitmapPostProcessingConfig(In<TBitmapPostProcessingConfig>("COLOR_LEVELS")),
      MapSvcScanConfig(In<TMapSvcScanConfig>("MapSvcScan", MapSvcScanPath)),
      MarksExplorerConfig(In<TMarksExplorerConfig>("MarksExplorerConfig")) {}

}  // namespace zav
