/*
 * Checks the settings trees from the outside: ini text goes in through ReadConfig, and the results
 * are seen in the values, in the text that WriteConfig produces and in the count of change
 * notifications. Most tests share a fixture that reads into one configuration, so a later read
 * works on what an earlier one left. Snapshots from GetStatic are compared before and after a
 * change to show when they are replaced.
 */
#include "config/ini/ini_provider.h"
#include "platform/thread.h"
#include "settings/global_cache_config.h"
#include "settings/global_config.h"
#include "support/expect.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace zav {
namespace {

using test::Notifications;
using testing::HasSubstr;
using testing::Not;

// Without text this is an empty file that can be written to.
Ref<TConfigDataWriteProviderByIniFile> Ini(std::string_view text = {}) {
  return MakeRef<TConfigDataWriteProviderByIniFile>(IniFile(text));
}

// Writes into an empty file, so the result holds what the element itself writes and nothing left
// over from the text that was read.
std::string Written(IConfigDataElement& element) {
  const auto ini = Ini();
  element.WriteConfig(ini);
  return ini->file().ToBytes();
}

Ref<IPathConfig> Folder(const char* path) { return MakeRef<TPathConfig>("", path); }

class Settings : public testing::Test {
 protected:
  // Reads into the same configuration at each call; values set by an earlier call can outlast one
  // that does not mention or accept them.
  void Read(std::string_view text) { config_->ReadConfig(Ini(text)); }

  // The four bases, for cache, maps, user data and application, differ so that a full path reveals
  // which one it was resolved against.
  const Ref<IGlobalConfig> config_ =
      MakeRef<TGlobalConfig>(BasePaths{Folder("C:\\Cache"), Folder("C:\\M"), Folder("C:\\User"), Folder("C:\\App")});
};

TEST_F(Settings, PathsStartAtTheirOwnBase) {
  // Covers an absolute path, which replaces the base, and one that climbs out of it: ..\t.dat ends
  // at C:\t.dat. The paths left out fall back to their default names.
  Read("[PATHtoMARKS]\nPrimaryPath=D:\\Marks\n[GpsData]\nTrackFileName=..\\t.dat\n[Monitoring]\nEnabled=1");
  EXPECT_EQ(config_->MapsPath->GetFullPath(), "C:\\M\\Maps");
  EXPECT_EQ(config_->MarksIconsPath->GetFullPath(), "C:\\App\\MarksIcons");
  EXPECT_EQ(config_->MapSvcScanConfig->Path->GetFullPath(), "C:\\User\\MapSvcScan");
  EXPECT_EQ(config_->MarksPath->GetFullPath(), "D:\\Marks");
  EXPECT_EQ(config_->GpsTrackFileName->GetFullPath(), "C:\\t.dat");
  EXPECT_EQ(config_->MonitoringConfig->GetPath()->GetFullPath(), "C:\\App\\Monitoring");
}

TEST(DefaultSettings, AreWrittenUnderTheirOwnSectionsAndKeys) {
  // Both trees, read from an empty file and written into one: every section, key and default, in the order written.
  const auto root =
      MakeRef<TGlobalConfig>(BasePaths{Folder("C:\\P"), Folder("C:\\P"), Folder("C:\\P"), Folder("C:\\P")});
  const auto cache = MakeRef<TGlobalCacheConfig>(Folder("C:\\P"));
  root->ReadConfig(Ini());
  cache->ReadConfig(Ini());
  // Both trees write into one file. The cache tree comes second and its DefCache joins the [VIEW]
  // section that the main tree has already begun, so the order of the two calls shows in the
  // expected text.
  const auto ini = Ini();
  root->WriteConfig(ini);
  cache->WriteConfig(ini);
  std::string written;
  for (const char c : ini->file().ToBytes()) {
    // Drops carriage returns and empty lines, so that the comparison is about sections, keys and
    // order: "a=1\r\n\r\n[B]" becomes "a=1\n[B]".
    if (c != '\r' && !(c == '\n' && written.ends_with('\n'))) written += c;
  }
  EXPECT_EQ(written, R"([PATHtoCACHE]
PrimaryPath=.
GMVC=cache_old
ZAVC=cache
ESC=cache_ES
GMTiles=cache_gmt
GECache=cache_GE
GCCache=cache_GC
BDBCache=cache_db
BDBVerCache=cache_dbv
DBMSCache=ZAVGIS_DBMS\$
SQLiteCache=cache_SQLite3
MBtilesCache=cache_MBtiles
MobAtCache=cache_mobat
[PATHtoMAPS]
PrimaryPath=.\Maps
[PATHtoMapSvcScan]
PrimaryPath=.\MapSvcScan
[PATHtoTRACKS]
PrimaryPath=.\TrackLog
[PATHtoMARKS]
PrimaryPath=.\MarksSQLite
[PathToMarksIcons]
PrimaryPath=.\MarksIcons
[PATHtoMediaData]
PrimaryPath=.\MediaData
[PATHtoUserData]
PrimaryPath=.\UserData
[PATHtoTerrainData]
PrimaryPath=.\TerrainData
[LastSelection]
FileName=.\LastSelection.hlg
[GpsData]
InfoFileName=.\GpsInfo.ini
TrackFileName=.\LastPoints.dat
[VIEW]
ShowIconInTray=0
Lang=en
ThreadPriority=4
ResamplingType=0
UICachePerZmp=100
BackgroundColor=12632256
DefCache=2
[GSM]
UseGSMByCOM=1
Port=COM1
BaudRate=4800
WaitTime=200
[Internet_Proxy]
UseIEProxySettings=1
UseProxy=0
Host=
UseAuth=0
Login=
Password=
[Internet]
UserAgentString=Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727)
TimeOut=40000
DownloadTryCount=2
SleepOnResetConnection=30000
GoNextTile=1
SessionLastSuccess=1
SaveTNE=0
ThreadPriority=2
[InternalBrowser]
Left=0
Top=0
Width=0
Height=0
[Maps_Load]
ResamplingType=0
[Maps_GetPrev]
ResamplingType=0
[Maps_Reproject]
ResamplingType=0
[Maps_Download]
ResamplingType=0
[ValueFormats]
FirstLat=1
DistFormat=0
DegrisShowFormat=0
AreaShowFormat=0
[View_TilesDrafts]
ResamplingType=0
[GPS_Module]
COM=1
BaudRate=4800
timeout=300
update=1000
NMEAlog=0
USBGarmin=0
AutodetectCOMOnConnect=0
AutodetectCOMFlags=0
[GPS]
Enabled=0
LogWrite=0
NoDataTimeOut=5000
[Monitoring]
Enabled=0
AllowSavePrivateData=0
[Terrain]
ShowInStatusBar=1
TrySecondaryProviders=1
PrimaryProvider={04539368-8BFA-4B45-9D64-F30E91CEFC7F}
[ZmpDefaultParams]
MaxConnectToServerCount=4
UseMemCache=1
MemCacheCapacity=100
MemCacheTTL=60000
MemCacheClearStrategy=1
[StartUpLogo]
ShowLogo=1
[COLOR_LEVELS]
InvertColor=0
Gamma=50
Contrast=0
[MapSvcScan]
UseStorage=1
ShowOnlyNew=0
MakeOnlyNew=1
SearchRectMode=0
OldAfterDays=1
DataDoorsState=0
KosmosnimkiState=0
RosCosmosState=0
RosCosmosUserName=
RosCosmosPassword=
[MarksExplorerConfig]
SortingCategoriesMode=0
SortingMarksMode=0
ShowMarkTypesMode=0
DragDropMakesLinks=0
MarksFiltering=0
MarksFilterValue=
)");
}

// The rules differ by key. UICachePerZmp is clamped, 1000 to 400 and -5 to 0, while
// DownloadTryCount refuses 100 and stays at 2. ThreadPriority keeps the low byte first: 259 - 256
// = 3 is accepted, but 6 is refused. LogWrite is a set of bits: 19 is 16 + 2 + 1, and without the
// unknown 16 it is 3. Gamma and OldAfterDays take negative numbers as they are.
TEST_F(Settings, StoredValuesPassTheirRules) {
  // The section, the key, the stored value, and what is written back; null when nothing is.
  const std::array<const char*, 4> cases[] = {
      {"View", "UICachePerZmp", "1000", "400"},
      {"View", "UICachePerZmp", "-5", "0"},
      {"View", "ThreadPriority", "6", "4"},
      {"View", "ThreadPriority", "259", "3"},
      {"View", "ShowDebugInfo", "0", nullptr},
      {"Internet", "ThreadPriority", "6", "2"},
      {"Internet", "DownloadTryCount", "100", "2"},
      {"Internet", "DownloadTryCount", "99", "99"},
      {"Internet", "UseMozilla", "1", nullptr},
      {"Internet_Proxy", "Host", "proxy:80", "proxy:80"},
      {"Maps_Load", "ResamplingType", "99", "14"},
      {"View_TilesDrafts", "ResamplingType", "-1", "0"},
      {"COLOR_LEVELS", "Gamma", "-7", "-7"},
      {"ZmpDefaultParams", "MemCacheTTL", "soon", "60000"},
      {"GPS", "LogWrite", "19", "3"},
      {"GPS", "LogWrite", "", "0"},
      {"GPS_Module", "COM", "256", "1"},
      {"GPS_Module", "timeout", "6000", "6000"},
      {"MapSvcScan", "SearchRectMode", "-3", "0"},
      {"MapSvcScan", "OldAfterDays", "-3", "-3"},
      {"Monitoring", "Available", "1", nullptr},
      {"InternalBrowser", "Width", "2147483647", "2147483647"},
      {"InternalBrowser", "Left", "10", "10"},
      {"GSM", "Port", "COM7", "COM7"},
  };
  for (const auto& [section, key, stored, expected] : cases) {
    // A sub section is read only when its parent exists.
    Read(std::string("[") + section + "]\n" + key + "=" + stored + "\n[GPS]\nx=\n[Internet]\nx=");
    const IniFile written(Written(*config_));
    const std::string* actual = written.Find(section, key);
    // EXPECT_STREQ accepts null on either side and holds two nulls equal, so a key that must not
    // be written is checked by the same line.
    EXPECT_STREQ(actual ? actual->c_str() : nullptr, expected) << section << ' ' << key << '=' << stored;
  }
}

// The number beside each element is how many notifications it sends for the three calls in the
// loop, none of which changes a value that it stores.
TEST_F(Settings, SomeElementsAnnounceEveryReadAndOthersOnlyChanges) {
  const std::pair<Ref<IConfigDataElement>, int> cases[] = {{config_->ZmpConfig, 1},
                                                           {config_->InetConfig, 1},
                                                           {config_->GPSConfig, 1},
                                                           {config_->TerrainConfig, 1},
                                                           {config_->InternalBrowserConfig, 1},
                                                           {config_->BitmapPostProcessingConfig, 1},
                                                           {config_->MainMemCacheConfig, 0},
                                                           {config_->GPSConfig->ModuleConfig, 0},
                                                           {config_->MapSvcScanConfig, 0},
                                                           {config_->MonitoringConfig, 0},
                                                           {config_, 0}};
  for (int index = 0; const auto& [element, expected] : cases) {
    Notifications changes(element->GetChangeNotifier());
    // A null provider must be tolerated in both directions. The count is taken after all three
    // calls, so an element that announced this read as well as the one below would give 2.
    element->ReadConfig(nullptr);
    element->WriteConfig(nullptr);
    // Hands over the sub section itself, since an element looks for its keys directly in the
    // provider that it is given.
    element->ReadConfig(Ini("[S]\nEnabled=1")->GetSubItem("S"));
    EXPECT_EQ(changes.Take(), expected) << "case " << index++;
  }
  Notifications changes(config_->TileLoadResamplerConfig->GetChangeNotifier());
  // The value is already 0, so this Set is silent and the single notification belongs to the next
  // one.
  config_->TileLoadResamplerConfig->ResamplingType.Set(0);
  config_->TileLoadResamplerConfig->ResamplingType.Set(-1);
  EXPECT_EQ(changes.Take(), 1);
}

TEST_F(Settings, ProxyValuesReachTheSnapshotOnceTheyMatter) {
  TInetConfig& inet = *config_->InetConfig;
  Notifications changes(inet.GetChangeNotifier());
  // While the system's proxy settings are in use, which is the default, the host and the switch
  // for the proxy change nothing in the snapshot and are not announced.
  inet.ProxyConfig->Host.Set("proxy");
  inet.ProxyConfig->UseProxy.Set(true);
  // Held across the change to show that a snapshot is replaced and not altered: this one still has
  // an empty host afterwards.
  const auto before = inet.GetStatic();
  inet.ProxyConfig->UseIEProxySettings.Set(false);
  // Authentication is off by default, so the password has no effect yet and adds no second
  // notification.
  inet.ProxyConfig->Password.Set("unused");
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(before->ProxyConfigStatic->Host, "");
  EXPECT_EQ(inet.GetStatic()->ProxyConfigStatic->Host, "proxy");
}

TEST_F(Settings, PasswordsAreWrittenProtected) {
  // [Internet] gets a key of its own because the proxy section below it is read only when that
  // parent exists.
  Read("[Internet]\nTimeOut=1\n[Internet_Proxy]\nPassword=swordfish\n[MapSvcScan]\nRosCosmosPassword=swordfish2");
  const std::string written = Written(*config_);
  // The second password begins with the first, so this one check covers both.
  EXPECT_THAT(written, Not(HasSubstr("swordfish")));
  PasswordSetting& password = config_->MapSvcScanConfig->RosCosmosPassword;
  // Clears both passwords, or the values checked after the next read could be left over from the
  // first one.
  password.Set("");
  config_->InetConfig->ProxyConfig->Password.Set("");
  Read(written);
  EXPECT_EQ(config_->InetConfig->GetStatic()->ProxyConfigStatic->Password, "swordfish");
  // Nothing, an odd digit, letters that are not hexadecimal, and well-formed digits that hold no
  // protected data. Each is passed over, and the password read before stays in force.
  for (const std::string damaged : {"", "0", "zz", "00112233"}) {
    Read("[MapSvcScan]\nRosCosmosPassword={protected}" + damaged);
    EXPECT_EQ(password.Get(), "swordfish2");
  }
}

TEST_F(Settings, ValueFormatsMakeANewConverterForANewLanguage) {
  TValueToStringConverterConfig& formats = *config_->ValueToStringConverterConfig;
  // The number is outside the list of formats but does not fail: it selects hectares.
  Read("[ValueFormats]\nAreaShowFormat=259");
  const auto before = formats.GetStatic();
  EXPECT_THAT(before->AreaConvert(5), testing::EndsWith("ha"));
  Notifications changes(formats.GetChangeNotifier());
  // Raises the language notification by hand, so the test needs no second language. The converter
  // has to be rebuilt because its texts are in the language of the moment it was made.
  RefCast<INotifierInternal>(config_->LanguageManager->GetChangeNotifier())->Notify(nullptr);
  EXPECT_EQ(changes.Take(), 1);
  // Compares the objects themselves, not their output: a new converter must have taken the old
  // one's place.
  EXPECT_NE(formats.GetStatic(), before);
}

TEST_F(Settings, GpsSnapshotFollowsTheTracksFolderSilently) {
  TGPSConfig& gps = *config_->GPSConfig;
  // Watches the port settings, whose snapshot carries the log path. Moving the tracks folder must
  // refresh that path without a notification, as nothing about the port has changed.
  Notifications port_changes(gps.ModuleConfig->GetChangeNotifier());
  Read("[PATHtoTRACKS]\nPrimaryPath=D:\\Tracks\n[GPS]\nLogWrite=3");
  EXPECT_EQ(gps.ModuleConfig->GetStatic()->LogPath, "D:\\Tracks");
  EXPECT_EQ(port_changes.Take(), 0);
  // ClearLogWrite takes a mask and SetLogWrite a single kind. From 3, clearing the GPX bit 2
  // leaves 1, and adding the Garmin bit 8 gives 9.
  gps.ClearLogWrite(LogKindBit(GpsLogKind::kGpx));
  gps.SetLogWrite(GpsLogKind::kGarmin, true);
  EXPECT_EQ(gps.GetLogWriteSet(), 9);
}

TEST_F(Settings, AMalformedTerrainProviderRaisesAndAnnouncesNothing) {
  TTerrainConfig& terrain = *config_->TerrainConfig;
  // Puts a provider other than the default in force first, so that its survival after the failed
  // read can be told from a fall back to the default.
  Read("[Terrain]\nPrimaryProvider={12D51461-F806-438F-ADDA-88D64DC4EB65}");
  Notifications changes(terrain.GetChangeNotifier());
  EXPECT_RAISES(Read("[Terrain]\nShowInStatusBar=0\nPrimaryProvider=x"), EConvertError,
                "'x' is not a valid GUID value");
  // The read is not undone when it raises: ShowInStatusBar has already taken its new value, the
  // provider keeps the old one, and the listeners hear of neither.
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_FALSE(terrain.ShowInStatusBar.Get());
  EXPECT_EQ(terrain.CurrentProvider.Get(), kTerrainProviderGeoCacher);
}

TEST_F(Settings, MonitoredServicesAreReadOnRequestAndStopOnErrors) {
  const TGUID guid = kTerrainProviderGeoCacher;
  Read("[Monitoring]\n" + GUIDToString(guid) + "_S_Enabled=1");
  TMonitoringConfig& monitoring = *config_->MonitoringConfig;
  Ref<IMonitoringServiceUserConfig> service, same;
  {
    // Two threads ask for the same service at once and must get one shared object. The inner block
    // ends the thread's lifetime before its result is compared.
    const platform::Thread other([&] { same = monitoring.GetServiceUserConfigS(guid); });
    service = monitoring.GetServiceUserConfigS(guid);
  }
  EXPECT_EQ(service, same);
  EXPECT_TRUE(service->GetIsWorking());
  // The same GUID has separate settings for its R and S kinds; the stored _S_ key does not switch
  // on the R one.
  EXPECT_FALSE(monitoring.GetServiceUserConfigR(guid)->GetIsWorking());
  Notifications changes(service->GetChangeNotifier());
  service->StopOnError("first");
  // The service has already stopped, so this replaces the error text without a second
  // notification.
  service->StopOnError("second");
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(service->GetLastError(), "second");
  EXPECT_THAT(Written(*config_), HasSubstr("}_S_StoppedOnError=1"));
  // Lifts the stop, so that the next error can show that IgnoreErrors keeps the service working.
  service->ResetError();
  service->IgnoreErrors.Set(true);
  service->StopOnError("ignored");
  EXPECT_TRUE(service->GetIsWorking());
}

TEST_F(Settings, TheLastSearchResultAnnouncesNewResultsAndEveryClearing) {
  TLastSearchResultConfig& search = *config_->LastSearchResultConfig;
  Notifications changes(search.GetChangeNotifier());
  search.SetGeoCodeResult(MakeRef<IGeoCodeResult>());
  // Setting the result that is already held is silent.
  search.SetGeoCodeResult(search.GetGeoCodeResult());
  EXPECT_TRUE(search.GetIsActive());
  search.ClearGeoCodeResult();
  // Clearing is announced even when there is nothing left to clear, so the total is 1 + 2 = 3.
  search.ClearGeoCodeResult();
  EXPECT_FALSE(search.GetIsActive() || search.GetGeoCodeResult());
  EXPECT_EQ(changes.Take(), 3);
}

TEST(LanguageSettings, ComeFromTheApplicationFolderAndTheViewSection) {
  // Declared before the configuration and so destroyed after it: the language file exists for as
  // long as the configuration does.
  const test::TempFolder application;
  application.Write("lang\\ru.mo", test::ReadData("config/data/ru.mo")->Text());
  const auto root = MakeRef<TGlobalConfig>(
      BasePaths{Folder("C:\\P"), Folder("C:\\P"), Folder("C:\\P"), Folder(application.Path().c_str())});
  // Section and language code are in a different case from the written [VIEW] section and the
  // ru.mo file; both must still match.
  root->ReadConfig(Ini("[view]\nLang=RU"));
  EXPECT_EQ(root->LanguageManager->GetCurrentLanguageCode(), "ru");
  root->LanguageManager->SetCurrentLanguageIndex(-1);
}

TEST(CacheSettings, TakeOnlyDefaultableCodesAndIgnoreThePrimaryPath) {
  const auto cache = MakeRef<TGlobalCacheConfig>(Folder("C:\\P"));
  // The order matters, as a refused code leaves the current one in force. 5 and 43 leave the
  // initial 2; 257 keeps its low byte, 1, which is accepted; 8 is refused and leaves that 1, not
  // the default 2; 72 is accepted.
  for (const auto& [stored, expected] : {std::pair{5, 2}, {43, 2}, {257, 1}, {8, 1}, {72, 72}}) {
    cache->ReadConfig(Ini("[PATHtoCACHE]\nPrimaryPath=D:\\X\nESC=es\n[view]\nDefCache=" + std::to_string(stored)));
    EXPECT_EQ(cache->DefCache.Get(), expected) << stored;
  }
  // Both folders hang off the base given to the constructor, although the file names D:\X as the
  // primary path.
  EXPECT_EQ(cache->NewCPath->GetFullPath(), "C:\\P\\cache");
  EXPECT_EQ(cache->ESCPath->GetFullPath(), "C:\\P\\es");
  // A null provider is tolerated and leaves the values intact for the real write below.
  cache->WriteConfig(nullptr);
  EXPECT_THAT(Written(*cache), HasSubstr("[VIEW]\r\nDefCache=72"));
}

}  // namespace
}  // namespace zav
