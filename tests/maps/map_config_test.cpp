/*
 * Loads maps from ini texts, the package's settings and optionally the user's section, and checks
 * how the config elements combine them. Written covers the way back, from an element to a section,
 * where only the user's deviations may remain. The other tests follow values that depend on more
 * than one source, such as the ability to download, and count the notifications that reads and
 * outside changes cause.
 */
#include "maps/map_world.h"
#include "support/expect.h"

namespace zav {
namespace {

using test::Section;
using testing::UnorderedElementsAre;

class MapSettings : public testing::Test, public test::MapWorld {
 protected:
  // What is left, as "key=value", of a section that held `stale_keys` once the element has been written into it.
  std::vector<std::string> Written(IConfigDataElement& element, std::initializer_list<const char*> stale_keys) const {
    const auto section =
        MakeRef<TConfigDataWriteProviderByIniFile>(IniFile::Load(folder.Path("out.ini")))->GetOrCreateSubItem("S");
    // Calls within a test name the same file and section, so whatever an earlier one left is
    // cleared first.
    section->DeleteValues();
    // An element must delete the keys it has no need to write; if it merely skipped them,
    // "key=stale" would turn up among the lines.
    for (const char* key : stale_keys) section->WriteString(key, "stale");
    element.WriteConfig(section);
    const auto keys = section->ReadValuesList();
    std::vector<std::string> lines;
    for (const std::string& key : *keys) lines.push_back(key + "=" + section->ReadString(key, ""));
    return lines;
  }
};

TEST_F(MapSettings, TheUsersSectionOverridesThePackageAndOnlyDifferencesAreWritten) {
  // LayerZOrder is 3 in both texts and is therefore not written below, while Sleep goes from 5 to
  // 9 and is.
  const auto map = LoadMap("name=Roads\nNameInCache=a\nLayerZOrder=3\nSleep=5\nURLBase=http://a/\nHotKey=7",
                           "Name=Mine\nseparator=1\nLayerZOrder=3\nSleep=9\nContentType=image/png\n"
                           "RequestHead=A: 1\\R\\nB: 2\nIteratorSubRectAlign=4\nCanShowOnSmMap=0");
  EXPECT_EQ(map->GetGUIConfig()->GetStatic()->GetName(), "Mine");
  // The ini text spells the line break as the characters \R\n. Reading turns them into a real
  // break, capital R included, and writing gives them back in small letters.
  EXPECT_EQ(map->GetTileDownloadRequestBuilderConfig()->RequestHead.Get(), "A: 1\r\nB: 2");
  const auto downloader = map->GetTileDownloaderConfig()->GetStatic();
  EXPECT_EQ(downloader->GetContentType(), "image/png");
  // The 4 in the user's section is not taken for this setting.
  EXPECT_EQ(downloader->GetIteratorSubRectAlign(), 0);

  EXPECT_THAT(Written(*map->GetGUIConfig(), {"ParentSubMenu", "HotKey", "Enabled"}),
              UnorderedElementsAre("Name=Mine", "separator=1", "pnum=1"));
  EXPECT_THAT(Written(*map->GetLayerDrawConfig(), {"LayerZOrder"}), UnorderedElementsAre());
  EXPECT_THAT(Written(*map->GetAbilitiesConfig(), {"UseDwn"}), UnorderedElementsAre("CanShowOnSmMap=0"));
  EXPECT_THAT(Written(*map->GetTileDownloaderConfig(), {"MaxConnectToServerCount"}), UnorderedElementsAre("Sleep=9"));
  EXPECT_THAT(Written(*map->GetTileDownloadRequestBuilderConfig(), {"URLBase"}),
              UnorderedElementsAre("RequestHead=A: 1\\r\\nB: 2"));
}

TEST_F(MapSettings, TheConnectionCountIsBoundedAtEveryRead) {
  const auto config = LoadMap("MaxConnectToServerCount=200")->GetTileDownloaderConfig();
  // The reads follow one another on a single config. The -3 gives 64 and not the 1 of the read
  // before it, so a negative count does not keep the last value; 0 is raised to 1 and 100 cut to
  // 64.
  const std::pair<std::string, int> cases[] = {{"x", 64}, {"0", 1}, {"-3", 64}, {"12", 12}, {"100", 64}};
  for (const auto& [text, count] : cases) {
    config->ReadConfig(Section("MaxConnectToServerCount=" + text));
    EXPECT_EQ(config->GetStatic()->GetMaxConnectToServerCount(), count) << text;
  }
}

TEST_F(MapSettings, DownloadsNeedThePackageTheStorageAndTheUser) {
  // The package's 0 outweighs the user's 1, and setting Enabled afterwards has no effect: it still
  // reads as false.
  const auto forbidden = LoadMap("NameInCache=a\nUseDwn=0", "UseDwn=1");
  forbidden->GetTileDownloaderConfig()->Enabled.Set(true);
  EXPECT_FALSE(forbidden->GetTileDownloaderConfig()->Enabled.Get());
  EXPECT_FALSE(forbidden->GetAbilitiesConfig()->UseDownload.Get());
  EXPECT_FALSE(LoadMap("NameInCache=a\nCacheType=8")->GetAbilitiesConfig()->GetStatic()->GetUseDownload());

  const auto map = LoadMap("NameInCache=a");
  EXPECT_TRUE(map->GetAbilitiesConfig()->GetStatic()->GetUseDownload());
  // The same map changes its answer once its storage turns read-only, so the ability is not fixed
  // at loading.
  map->GetStorageConfig()->SetIsReadOnly(true);
  EXPECT_FALSE(map->GetAbilitiesConfig()->GetStatic()->GetUseDownload());
}

TEST_F(MapSettings, ReadsAndTheInternetSettingsAreAnnounced) {
  const auto map = LoadMap("");
  const auto downloader = map->GetTileDownloaderConfig();
  // The counters have to listen before the reads. Take starts the count anew, which is why the
  // timeout below gives 1 again and not 2.
  test::Notifications downloader_changes(downloader->GetChangeNotifier());
  test::Notifications request_changes(map->GetTileDownloadRequestBuilderConfig()->GetChangeNotifier());
  downloader->ReadConfig(Section("other=1"));
  map->GetTileDownloadRequestBuilderConfig()->ReadConfig(Section("other=1"));
  // Both configs have read the same text: the downloader announces the read even so, the request
  // builder stays silent.
  EXPECT_EQ(downloader_changes.Take(), 1);
  EXPECT_EQ(request_changes.Take(), 0);

  map_services.inet_config->TimeOut.Set(1234);
  EXPECT_EQ(downloader_changes.Take(), 1);
  EXPECT_EQ(downloader->GetStatic()->GetInetConfigStatic(), map_services.inet_config->GetStatic());
}

}  // namespace
}  // namespace zav
