#include "plugin/state/global_state.h"

#include "archive/archive_factory.h"
#include "archive/compression.h"
#include "config/ini/ini_provider.h"
#include "config/providers/main_config_provider.h"
#include "content/content_type_manager_simple.h"
#include "core/events/garbage_collector_thread.h"
#include "core/events/gui_timer.h"
#include "core/events/listener_sync.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "core/services/battery_status.h"
#include "core/services/download_counters.h"
#include "core/services/system_time_provider.h"
#include "formats/calibration/map_calibration.h"
#include "formats/import/import_by_file_ext.h"
#include "formats/selection/last_selection_info_saver.h"
#include "geometry/coord_converter_factory.h"
#include "geometry/local_coord_converter_factory.h"
#include "geometry/proj_converter.h"
#include "gps/device_module.h"
#include "gps/gps_system.h"
#include "gps/sky_plot/sky_plot.h"
#include "imaging/post_processing.h"
#include "plugin/state/preloaded_libraries.h"
#include "storage/berkeley/global_berkeley_helper.h"
#include "terrain/terrain_provider_list.h"
#include "vector/items/vector_data_factory.h"
#include "vector/streams/point_pools.h"
#include "vector/vector_items_factory.h"

namespace zav {
namespace {

// Makes a holder the process-wide one for as long as this object lives.
class Installed7zHolder {
 public:
  explicit Installed7zHolder(Ref<I7zHolder> holder) { Set7zHolder(std::move(holder)); }
  ~Installed7zHolder() { Set7zHolder(nullptr); }
  Installed7zHolder(const Installed7zHolder&) = delete;
  Installed7zHolder& operator=(const Installed7zHolder&) = delete;
};

}  // namespace

// One member for each service. They are built from top to bottom and released from bottom to top, so a new one goes
// below those that it uses.
struct TGlobalState::Services {
  Services(const std::string& module_file, const std::string& host_file)
      : folder(ExtractFilePath(module_file)), host_file(host_file) {}
  // No timed work may run while the rest goes.
  ~Services() { garbage_collector.reset(); }

  const std::string folder;
  const std::string host_file;
  PreloadedLibraries preloaded;  // Filled with the configuration; up here to be freed last.

  // Configuration.
  const BasePaths bases{BasePath(), BasePath(), BasePath(), BasePath()};
  const Ref<IMapVersionFactoryList> version_factories = MakeRef<TMapVersionFactoryList>();
  const Ref<IGlobalConfig> config = MakeRef<TGlobalConfig>(bases);
  const Ref<IConfigDataWriteProvider> main_config = ReadMainConfigAndPreload();

  // Foundation. A library records no performance figures, and never announces that it starts or closes.
  const Ref<IInternalPerformanceCounterList> counters = MakeFakePerformanceCounterList();
  const Ref<IHashFunction> hash_function =
      MakeRef<THashFunctionWithCounter>(MakeRef<THashFunctionCityHash>(), SubList("HashFunction"));
  const Ref<INotifierTimeInternal> gc_notifier = MakeRef<TNotifierTime>();
  const Installed7zHolder seven_zip{MakeRef<T7zHolder>(gc_notifier)};
  const PointPools point_pools{counters, gc_notifier};
  const Ref<IBitmap32StaticFactory> bitmaps = MakeRef<TBitmap32StaticFactory>(counters, MakeSyncSRWOrCS(), gc_notifier);
  const Ref<ISystemTimeProvider> system_time = MakeRef<TSystemTimeProvider>();
  const Ref<IBitmapTileSaveLoadFactory> bitmap_codecs = MakeRef<TBitmapTileSaveLoadFactory>(bitmaps);
  const Ref<IArchiveReadWriteFactory> archives = MakeRef<TArchiveReadWriteFactory>();
  const Ref<INotifierOneOperation> app_started = MakeRef<TNotifierOneOperation>();
  const Ref<INotifierOneOperation> app_closing = MakeRef<TNotifierOneOperation>();

  // Geometry.
  const Ref<IVectorItemsFactory> vector_items = MakeRef<TVectorItemsFactorySimple>(hash_function, VectorItemsConfig());
  const Ref<IGlobalInternetState> internet_state = MakeRef<TGlobalInternetState>();
  const Ref<IProjConverterFactory> proj_converters = MakeRef<TProjConverterFactory>();
  const Ref<ICoordConverterFactory> coord_converters = MakeRef<TCoordConverterFactorySimple>();
  const Ref<IProjectionInfoFactory> projections = MakeRef<TProjectionInfoFactory>();
  const Ref<ICoordConverterList> converter_list = MakeRef<TCoordConverterListStaticSimple>(coord_converters);
  const Ref<TLocalCoordConverterFactorySimpe> local_converters = MakeRef<TLocalCoordConverterFactorySimpe>(projections);

  // Caches.
  const Ref<IGlobalCacheConfig> cache_config = MakeRef<TGlobalCacheConfig>(bases.cache);
  const Ref<IDownloadInfoSimple> download_info = MakeRef<TDownloadInfoSimple>();
  // For work on the host's thread. The plug-in never enables the timer that feeds it, so its listeners never run.
  const Ref<INotifierTimeInternal> gui_notifier = MakeRef<TNotifierTime>();
  const Ref<TGuiTimer> gui_timer = MakeRef<TGuiTimer>(gui_notifier, counters->CreateAndAddNewCounter("GUITimer"),
                                                      SleepOf("GUISyncronizedTimer", 200));
  const Ref<IGlobalBerkeleyDBHelper> berkeley = MakeRef<TGlobalBerkeleyDBHelper>(bases.cache);
  const Ref<TTerrainProviderListSimple> terrain =
      MakeRef<TTerrainProviderListSimple>(proj_converters, cache_config, config->TerrainDataPath);

  const Subscription view_thread_priority = FollowViewThreadPriority();
  const Ref<IDownloadResultFactory> download_results = MakeRef<TDownloadResultFactory>();
  const Ref<IDatum> gps_datum = MakeRef<TDatum>(3395, kWgs84RadiusA, kWgs84RadiusB);
  const Ref<IGPSPositionFactory> gps_positions = MakeRef<TGPSPositionFactory>();
  const Ref<IGPSRecorder> gps_recorder = MakeRef<TGPSRecorder>(
      vector_items, gps_datum, config->GpsInfoFileName, config->GpsTrackFileName, gps_positions->GetPositionEmpty());

  // Contents of tiles and files.
  const Ref<ITileFileNameGeneratorsList> name_generators = MakeRef<TTileFileNameGeneratorsSimpleList>();
  const Ref<IContentTypeManager> content_types = MakeRef<TContentTypeManagerSimple>(ContentTypeServices{
      .bitmap_codecs = bitmap_codecs, .counters = counters, .vector_items = vector_items, .archives = archives});
  const Ref<TMapCalibrationListBasic> calibrations = MakeRef<TMapCalibrationListBasic>();
  const Ref<IImportFile> importer = MakeRef<TImportByFileExt>(TImportByFileExt::Services{
      .value_formats = [formats = config->ValueToStringConverterConfig] { return formats->GetStatic(); },
      .data_factory = MakeRef<TVectorDataFactorySimple>(hash_function, MakeRef<THtmlToHintTextConverterStuped>()),
      .items = vector_items,
      .archives = archives,
      .counters = SubList("Import")});

  std::optional<TGarbageCollectorThread> garbage_collector{std::in_place, app_closing,
                                                           counters->CreateAndAddNewCounter("GCTimer"), gc_notifier,
                                                           SleepOf("TGarbageCollectorThread", 1000)};

  const Ref<TBitmapPostProcessingChangeableByConfig> post_processing =
      MakeRef<TBitmapPostProcessingChangeableByConfig>(config->BitmapPostProcessingConfig, bitmaps);
  const Ref<IGPSModule> gps_system = MakeRef<TGpsSystem>(
      TGpsSystem::Services{.app_started = app_started,
                           .app_closing = app_closing,
                           .module_factory = MakeRef<TGPSModuleFactoryByKYRGPS>(system_time, gps_positions),
                           .config = config->GPSConfig,
                           .recorder = gps_recorder,
                           .timer = gui_notifier,
                           .counters = counters});

  // Maps.
  const Ref<IZmpInfoSet> packages = MakeRef<TZmpInfoSet>(ZmpServices{.defaults = config->ZmpConfig,
                                                                     .languages = config->LanguageManager,
                                                                     .coord_converters = coord_converters,
                                                                     .archives = archives,
                                                                     .content_types = content_types,
                                                                     .bitmaps = bitmaps},
                                                         *TZmpFileNamesIteratorFactory::CreateIterator(MapsFolder()));
  const Ref<TMapTypesMainList> maps = MakeRef<TMapTypesMainList>(packages, SubList("MapType"));

  const Ref<ISatellitesInViewMapDraw> sky_plot = MakeRef<TSatellitesInViewMapDrawSimple>();
  const Ref<IBatteryStatus> battery = MakeRef<TBatteryStatus>();
  const Ref<TLastSelectionInfoSaver> last_selection_saver = MakeRef<TLastSelectionInfoSaver>(
      app_closing, vector_items, config->LastSelectionInfo, config->LastSelectionFileName);

  Ref<IPathConfig> BasePath() const { return MakeRef<TPathConfig>("", folder); }
  std::string MapsFolder() const { return IncludeTrailingPathDelimiter(config->MapsPath->GetFullPath()); }
  Ref<IInternalPerformanceCounterList> SubList(const char* name) const {
    return counters->CreateAndAddNewSubList(name);
  }

  Ref<IConfigDataWriteProvider> ReadMainConfigAndPreload() {
    Ref<IConfigDataWriteProvider> provider = MakeRef<TZAVMainConfigProvider>(folder, ExtractFileName(host_file));
    config->ReadConfig(provider);
    preloaded = PreloadLibraries(provider->GetSubItem("Preload"), std::array{folder, ExtractFilePath(host_file)});
    return provider;
  }

  Ref<IVectorItemsFactoryConfig> VectorItemsConfig() const {
    auto settings = MakeRef<TVectorItemsFactoryConfig>();
    settings->ReadConfig(main_config->GetSubItem("VectorItemsFactory"));
    return settings;
  }

  // The pause of a timed loop, in milliseconds, by the name of its class.
  uint32_t SleepOf(const char* name, int32_t default_ms) const {
    const Ref<IConfigDataProvider> section = main_config->GetSubItem("SleepByClass");
    return section ? section->ReadInteger(name, default_ms) : default_ms;
  }

  void ApplyViewThreadPriority() const { platform::SetCurrentThreadPriority(config->ViewThreadConfig->Priority.Get()); }

  Subscription FollowViewThreadPriority() const {
    constexpr uint32_t kInterval = 1000;
    ApplyViewThreadPriority();
    return {config->ViewThreadConfig->GetChangeNotifier(),
            MakeRef<TNotifyEventListenerSync>(gui_notifier, kInterval, [this] { ApplyViewThreadPriority(); })};
  }

  MapServices ForMaps() const {
    return {.storage = {.cache_config = cache_config,
                        .content_types = content_types,
                        .time_notifier = gc_notifier,
                        .name_generators = name_generators,
                        .berkeley = berkeley},
            .languages = config->LanguageManager,
            .version_factories = version_factories,
            .bitmaps = bitmaps,
            .hash_function = hash_function,
            .mem_cache_config = config->MainMemCacheConfig,
            .inet_config = config->InetConfig,
            .download_config = config->GlobalDownloadConfig,
            .load_resampler = config->TileLoadResamplerConfig,
            .get_prev_resampler = config->TileGetPrevResamplerConfig,
            .reproject_resampler = config->TileReprojectResamplerConfig};
  }
};

TGlobalState::TGlobalState(const std::string& module_file, const std::string& host_file)
    : services_(std::make_unique<Services>(module_file, host_file)) {}

TGlobalState::~TGlobalState() = default;

void TGlobalState::LoadMaps() {
  const std::string folder = services_->MapsFolder();
  ForceDirectories(folder);
  const auto maps_ini = MakeRef<TConfigDataProviderByIniFile>(IniFile::Load(folder + "Maps.ini"));
  services_->cache_config->ReadConfig(services_->main_config);
  services_->maps->LoadMaps(services_->ForMaps(), *maps_ini);
}

const IGlobalConfig& TGlobalState::GetConfig() const { return *services_->config; }

const TMapTypesMainList& TGlobalState::GetMainMapsList() const { return *services_->maps; }

}  // namespace zav
