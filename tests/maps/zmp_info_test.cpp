/*
 * Reads map packages from test data and from a temporary folder, and checks the values, defaults,
 * messages and search order that come out. A test writes its packages below Maps, then either
 * builds one TZmpInfo through Read or has ReadPackages load the whole folder. Problems met while
 * loading a set end up as texts in desktop.messages, so a test compares both the packages that
 * remain and those texts.
 */
#include <algorithm>

#include "config/providers/package_provider.h"
#include "core/io/path.h"
#include "maps/map_world.h"
#include "support/expect.h"
#include "support/test_data.h"

namespace zav {
namespace {

using test::MapGuid;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Packages : public testing::Test, public test::MapWorld {
 protected:
  // Builds the info directly, without a set around it. Each call writes to the same m.zmp, so a
  // test that needs an earlier result must hold on to it. The number shows in the default name and
  // in the drawn icon.
  Ref<IZmpInfo> Read(const std::string& lines, int map_number = 0) const {
    AddPackage("m.zmp", 1, lines);
    const auto package = MakeRef<TConfigDataProviderByFolder>(folder.Path("Maps\\m.zmp"));
    return MakeRef<TZmpInfo>(zmp_services, "m.zmp", package, map_number);
  }

  // Loads the folder anew on each call, which also adds that load's messages to the desktop. The
  // names come in the order of the set's own iterator, and the tests rely on it.
  std::vector<std::string> FileNames() const {
    const auto set = ReadPackages();
    std::vector<std::string> names;
    for (const TGUID& guid : set->GetIterator()) names.push_back(set->GetZmpByGUID(guid)->GetFileName());
    return names;
  }
};

TEST_F(Packages, AFolderAndItsZipArchiveGiveTheSameValues) {
  // Both forms go through the same expectations, so a value that only one of them can deliver
  // fails under its own trace.
  for (const char* form : {"folder", "archive"}) {
    SCOPED_TRACE(form);
    const auto names = TZmpFileNamesIteratorFactory::CreateIterator(test::DataPath(std::string("maps/data/") + form));
    const auto zmp = MakeRef<TZmpInfoSet>(zmp_services, *names)
                         ->GetZmpByGUID(StringToGUID("{6B1F0C52-93AE-4D07-8C11-2E5A7D40F9B3}"));
    // The lookup gives null for a package that did not load, and the lines below would dereference
    // it.
    ASSERT_TRUE(zmp);
    EXPECT_EQ(zmp->GetGUI()->GetName()->GetDefault(), "Рельеф");
    EXPECT_EQ(zmp->GetGUI()->GetInfoUrl()->GetDefault(), "/info.txt");
    EXPECT_EQ(zmp->GetGUI()->GetHotKey(), 112);
    EXPECT_EQ(zmp->GetGeoConvert()->GetProjectionEPSG(), 3395);
    EXPECT_EQ(zmp->GetViewGeoConvert()->GetProjectionEPSG(), 4326);
    // This compares objects, not codes: tiles are stored in the map's own projection, 3395, and
    // not in the 4326 of the view.
    EXPECT_EQ(zmp->GetStorageConfig()->CoordConverter, zmp->GetGeoConvert());
    EXPECT_EQ(zmp->GetStorageConfig()->TileFileExt, ".png");
    EXPECT_EQ(zmp->GetStorageConfig()->CacheTypeCode, 43);
    EXPECT_EQ(zmp->GetVersionInfo()->GetStoreString(), "2019");
    EXPECT_EQ(zmp->GetTileDownloadRequestBuilderConfig()->GetUrlBase(), "http://tiles.example/");
    EXPECT_EQ(zmp->GetTileDownloadRequestBuilderConfig()->GetRequestHead(), "A: 1\r\nB: 2\r\nC: 3");
    EXPECT_EQ(zmp->GetTileDownloaderConfig()->GetIteratorSubRectSize(), (TPoint{4, 1}));
    EXPECT_EQ(zmp->GetTilePostDownloadCropConfig()->GetCropRect(), (TRect{1, 2, 250, 251}));
    // Bits 2, 3 and 4 are set, which makes 28; bits 0 and 1 stay clear.
    EXPECT_EQ(zmp->GetZoomList()->GetMask(), 0b11100U);
    ASSERT_TRUE(zmp->GetBanTiles());
    ASSERT_EQ(zmp->GetBanTiles()->Count(), 1);
    EXPECT_EQ(zmp->GetBanTiles()->Item(0)->Text(), "banned");
    EXPECT_FALSE(zmp->GetEmptyTiles());
    // Both icons are a magenta and a blue pixel, but only the big one is a ".bmp".
    EXPECT_THAT(zmp->GetGUI()->GetBigIcon()->Pixels(), ElementsAre(0U, 0xFF0000FF));
    // Pixels are alpha, red, green, blue: the bitmap's magenta has become 0, fully transparent,
    // and here it stays opaque.
    EXPECT_THAT(zmp->GetGUI()->GetSmallIcon()->Pixels(), ElementsAre(0xFFFF00FF, 0xFF0000FF));
  }
  EXPECT_THAT(desktop.messages, IsEmpty());
}

TEST_F(Packages, ABareOneTakesTheDefaultsAndABrokenIconIsDrawnAnew) {
  zmp_services.defaults->MemCacheCapacity.Set(7);
  // The text starts with the two letters of a bitmap's signature, but no picture follows them.
  folder.Write("Maps\\m.zmp\\24.bmp", "BM no bitmap");
  // None of the three zoom entries is usable, which leaves no list at all, and compression mode 7
  // falls back to 0.
  const auto zmp = Read("ZoomList=0,25,x\nTileCompressionMode=7", 123);
  EXPECT_EQ(zmp->GetGUI()->GetName()->GetDefault(), "map#123");
  // Without a projection for the view both getters return the same object.
  EXPECT_EQ(zmp->GetViewGeoConvert(), zmp->GetGeoConvert());
  EXPECT_EQ(zmp->GetStorageConfig()->TileFileExt, ".jpg");
  EXPECT_EQ(zmp->GetStorageConfig()->MemCacheCapacity, 7);
  EXPECT_EQ(zmp->GetStorageConfig()->TileCompressionMode, 0);
  EXPECT_FALSE(zmp->GetZoomList());

  const auto icon = zmp->GetGUI()->GetBigIcon();
  EXPECT_EQ(zmp->GetGUI()->GetSmallIcon(), icon);
  EXPECT_EQ(icon->GetSize(), (TPoint{32, 32}));
  EXPECT_EQ(icon->Pixels()[0], 0xFFBFBFBF);
  // Numbers 123 and 12 give the same picture and 13 gives another, so the third digit leaves no
  // trace in the icon.
  EXPECT_TRUE(std::ranges::equal(icon->Pixels(), Read("", 12)->GetGUI()->GetBigIcon()->Pixels()));
  EXPECT_FALSE(std::ranges::equal(icon->Pixels(), Read("", 13)->GetGUI()->GetBigIcon()->Pixels()));
}

TEST_F(Packages, OutsideLibraryCachesAreReadOnlyJpeg) {
  // Both packages ask for .png, and the cache type overrides it.
  for (const char* lines : {"CacheType=5\nExt=.png", "CacheType=8\nExt=.png"}) {
    const auto storage = Read(lines)->GetStorageConfig();
    EXPECT_EQ(storage->TileFileExt, ".jpg");
    EXPECT_TRUE(storage->Abilities.GetIsReadOnly());
  }
}

TEST_F(Packages, SubAttachmentsInheritFromThePlainKeys) {
  const std::string guid = GUIDToString(MapGuid(9));
  // The plain Ext serves index 2, in lower case, while Ext1 replaces it for index 1 alone.
  // Enabled2 likewise switches on only index 2.
  const auto info = Read("[AttachmentsInfo]\nGUID=" + guid +
                         "\nname=Photos\nMaxSubIndex=2\nParseNumberAfter=id=\nNameInCache=pics\nExt=.JPG\nExt1=.htm\n"
                         "Enabled2=1\nDefUrlBase=http://p.example/")
                        ->GetMapAttachmentsInfo();
  EXPECT_EQ(info->GetNameByLangIndex(5), "Photos");
  // The digits after the first "id=" count, up to the "&"; the later 2 is ignored.
  EXPECT_EQ(info->GetNumberFromText("x?id=4711&id=2"), "4711");
  EXPECT_EQ(info->GetLocalUrl(1, "47"), "zav://MapAttachmentData/" + guid + "/8/1/47.htm");
  EXPECT_EQ(info->GetDownloadUrl(2, "47"), "http://p.example/47.jpg");
  // A relative cache name is resolved like any relative path, against the current directory.
  EXPECT_EQ(info->GetStorage(2)->GetFileName("47"), ExpandFileName("pics") + "\\47.jpg");
  EXPECT_TRUE(info->GetEnabled(2));
  EXPECT_FALSE(info->GetEnabled(1) || info->GetEnabled(3) || info->GetStorage(0) || info->GetStorage(3));
}

TEST_F(Packages, ABrokenOneIsReportedAndTheOthersLoad) {
  const std::string params = "[PARAMS]\nGUID=" + GUIDToString(MapGuid(2)) + "\n";
  const std::string attachments = params + "[AttachmentsInfo]\nGUID=" + GUIDToString(MapGuid(3)) + "\n";
  // Each pair holds the whole params.txt and a part of the message it must cause. The "%s" case
  // shows that text from a package is not taken for a format: it has to come out unchanged. A size
  // of "2" lacks its second item, hence index 1 in the message.
  const std::pair<std::string, std::string> cases[] = {
      {"[ViewInfo]\nEPSG=4326", "There is an error Not found PARAMS section in zmp in map bad.zmp"},
      {"[PARAMS]\nname=x", "There is an error Empty GUID in map bad.zmp"},
      {"[PARAMS]\nGUID=%s", "There is an error Incorrect GUID: %s in map bad.zmp"},
      {"[PARAMS]\nGUID=" + GUIDToString({}), "Incorrect GUID: {00000000-"},
      {params + "projection=9", "Error in projection \"9\" of the map"},
      {params + "IteratorSubRectSize=2", "List index out of bounds (1)"},
      {params + "IteratorSubRectSize=a,1", "not a valid integer"},
      {params + "CacheType=10", "At least one map has unknown cache type code"},
      {attachments + "MaxSubIndex=-1", "Range check error"},
      {attachments + "MaxSubIndex=2000000000\nParseNumberAfter=x", "Range check error"},
  };
  AddPackage("good.zmp", 1);
  for (const auto& [text, message] : cases) {
    folder.Write("Maps\\bad.zmp\\params.txt", text);
    // This call does the loading, so it must come before the messages are looked at.
    EXPECT_THAT(FileNames(), ElementsAre("good.zmp"));
    // Taking the messages out leaves the list empty for the next case, so each case must cause
    // exactly one.
    EXPECT_THAT(std::exchange(desktop.messages, {}), ElementsAre(HasSubstr(message)));
  }
}

TEST_F(Packages, RejectedOnesUseUpNoNumberAndUnknownCodesShareOneMessage) {
  AddPackage("first.zmp", 1);
  AddPackage("code10.zmp", 2, "CacheType=10");
  // Cut to a byte, 258 would become 2, so the code has to be judged at its full width.
  AddPackage("code258.zmp", 3, "CacheType=258");
  folder.Write("Maps\\empty.zmp\\readme", "");
  folder.Write("Maps\\text.zmp", "no archive");
  AddPackage("sub\\twin.zmp", 1);
  AddPackage("sub\\sub\\last.zmp", 4);

  const auto set = ReadPackages();
  EXPECT_EQ(set->GetZmpByGUID(MapGuid(1))->GetFileName(), "first.zmp");
  // Five packages between the first, map#0, and this one are rejected, yet it gets number 1.
  EXPECT_EQ(set->GetZmpByGUID(MapGuid(4))->GetGUI()->GetName()->GetDefault(), "map#1");
  // Four messages stand for five rejected packages, as the two cache codes share one. The last
  // matcher takes the one for text.zmp, whose wording is left open.
  EXPECT_THAT(desktop.messages,
              UnorderedElementsAre("There is an error Not found \"params.txt\" in zmp in map empty.zmp",
                                   "Files first.zmp and " + folder.Path("Maps\\sub\\twin.zmp") + " have the same GUID",
                                   "At least one map has unknown cache type code", testing::Not(IsEmpty())));
}

TEST_F(Packages, TheSearchGoesSixLevelsDownButNotIntoPackagesOrHiddenFolders) {
  AddPackage("a.ZMP", 1);
  AddPackage(R"(1\2\3\4\5\6\deep.zmp)", 2);
  AddPackage(R"(1\2\3\4\5\6\7\too_deep.zmp)", 3);
  AddPackage("a.ZMP\\inner.zmp", 4);
  AddPackage(".hg\\hidden.zmp", 5);
  // A Windows search for *.zmp can also match this name through its short 8.3 form, so the whole
  // extension has to be compared.
  AddPackage("b.zmpx", 6);
  EXPECT_THAT(FileNames(), ElementsAre("a.ZMP", R"(1\2\3\4\5\6\deep.zmp)"));
  EXPECT_THAT(desktop.messages, IsEmpty());
}

}  // namespace
}  // namespace zav
