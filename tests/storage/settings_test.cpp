/*
 * Tests the settings objects and notifiers that a storage front relies on, without building a
 * front. Configuration elements are read from and written to small ini sections, to show which
 * values they accept, when they notify and which keys they leave behind. The storage state is
 * watched through its proxy, as users of a front would see it. The rest covers parsing of version
 * texts, the cached list of version folders, and which listeners a tile notice reaches.
 */
#include "config/ini/ini_provider.h"
#include "storage/naming/versions_by_subfolders.h"
#include "storage/storage_fixture.h"

namespace zav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum TAccessState;

Ref<IConfigDataWriteProvider> Section(const std::string& lines) {
  return MakeRef<TConfigDataWriteProviderByIniFile>(IniFile("[Map]\n" + lines))->GetOrCreateSubItem("Map");
}

// What the element leaves of, or adds to, a section.
std::set<std::string> Written(IConfigDataElement& element, const std::string& lines) {
  // The section starts out filled, so the result also shows which old keys the element deletes.
  // The set sorts the entries, which lets the tests list them in alphabetical order.
  const auto section = Section(lines);
  element.WriteConfig(section);
  const auto keys = section->ReadValuesList();
  std::set<std::string> written;
  for (const std::string& key : *keys) written.insert(key + '=' + section->ReadString(key, ""));
  return written;
}

Ref<ISimpleTileStorageConfig> MakeConfig(int code) {
  return MakeRef<TSimpleTileStorageConfig>(
      MakeRef<TSimpleTileStorageConfigStatic>(TileStorageSettings{.CacheTypeCode = code, .NameInCache = "map"}));
}

TEST(StorageConfig, ReadsOverridesAndWritesDifferences) {
  const auto config = MakeConfig(2);
  // Values equal to the defaults are not merely skipped: their old keys are removed, or they would
  // override the defaults at the next read.
  EXPECT_THAT(Written(*config, "CacheType=1\nNameInCache=x\nIsReadOnly=1"), IsEmpty());
  Notifications changes(config->GetChangeNotifier());
  // Five values arrive in one read and make one notice. The version and compression settings are
  // taken over but not written back below, and "Map" counts as different from "map".
  config->ReadConfig(Section("VersionInCache=1\nTileCompressionMode=2\nCacheType=258\nNameInCache=Map\nIsReadOnly=1"));
  EXPECT_EQ(changes.Take(), 1);
  const auto values = config->GetStatic();
  EXPECT_TRUE(values->IsVersioned && values->TileCompressionMode == 2 && values->Abilities.GetIsReadOnly());
  EXPECT_THAT(Written(*config, ""), ElementsAre("CacheType=258", "IsReadOnly=1", "NameInCache=Map"));

  // Cut to a byte, 258 would pass for mode 2, but the result is 0. Type 5 is refused, so the
  // earlier 258 stays.
  config->ReadConfig(Section("TileCompressionMode=258\nCacheType=5"));
  EXPECT_EQ(config->GetTileCompressionMode(), 0);
  EXPECT_EQ(config->CacheTypeCode.Get(), 258);
  const auto locked = MakeConfig(5);
  // A map that starts with type 5 can't leave it either.
  locked->CacheTypeCode.Set(2);
  EXPECT_EQ(locked->CacheTypeCode.Get(), 5);
}

TEST(StorageConfig, AnEmptyNameMakesItReadOnly) {
  const auto config = MakeConfig(2);
  config->SetNameInCache("");
  // Neither a new name nor a single permission lifts the read-only state that the empty name
  // brought.
  config->SetNameInCache("again");
  config->AllowAdd.Set(true);
  EXPECT_TRUE(config->GetIsReadOnly());
  config->SetIsReadOnly(false);
  // Lifting it doesn't bring the permissions back. Adding and deleting stay off until they are set
  // one by one.
  EXPECT_FALSE(config->GetIsReadOnly() || config->AllowAdd.Get() || config->AllowDelete.Get());
  config->AllowAdd.Set(true);
  EXPECT_TRUE(config->GetStatic()->Abilities.GetAllowAdd());
}

TEST(StorageState, FlagsDependOnEachOtherAndShowThroughTheProxy) {
  const auto state = MakeRef<TStorageStateInternal>(kAllAbilities);
  const auto proxy = MakeRef<TStorageStateProxy>();
  const AccessFlags closed{kDisabled, kDisabled, kDisabled, kDisabled, kDisabled};
  Notifications changes(proxy->GetChangeNotifier());
  // Without a target the proxy shows everything as disabled.
  EXPECT_EQ(proxy->GetStatic()->Flags(), closed);
  proxy->SetTarget(state);
  // Setting the same target again makes no second notice.
  proxy->SetTarget(state);
  EXPECT_EQ(proxy->GetStatic()->Flags(), AccessFlags());
  EXPECT_EQ(changes.Take(), 1);

  state->SetReadAccess(kDisabled);
  // Write access can't open while reading is disabled, so the flags stay closed.
  state->SetWriteAccess(kEnabled);
  EXPECT_EQ(proxy->GetStatic()->Flags(), closed);
  // Adding needs reading and writing, so enabling it opens those two as well. Once adding is off
  // again, nothing is left to write and write access closes with it.
  state->SetAddAccess(kEnabled);
  EXPECT_EQ(proxy->GetStatic()->Flags(), (AccessFlags{kEnabled, kEnabled, kDisabled, kEnabled, kDisabled}));
  state->SetAddAccess(kDisabled);
  EXPECT_EQ(proxy->GetStatic()->GetWriteAccess(), kDisabled);

  const auto read_only = MakeRef<TStorageStateInternal>(TTileStorageAbilities(false, false, false, false));
  proxy->SetTarget(read_only);
  // The abilities are an upper limit: a state built without them ignores the request.
  read_only->SetAddAccess(kEnabled);
  EXPECT_EQ(proxy->GetStatic()->Flags(), (AccessFlags{kUnknown, kDisabled, kDisabled, kDisabled, kDisabled}));
}

TEST(Versions, StructuredTextsParse) {
  const struct {
    const char *text, *path;
    int number;
    const char *date, *stored;
  } cases[] = {
      {"abc\\12[2013-05-01]", "abc", 12, "2013-05-01", "abc\\12[2013-05-01]"},
      {" 12 ", "", 12, "", "12"},
      {"abc\\70000", "abc", 0, "", "abc"},
      {"0", "0", 0, "", "0"},
      {"[x", "", 0, "x", "[x]"},
      {"", "", 0, "", ""},
  };
  const auto factories = MakeRef<TMapVersionFactoryList>();
  const auto factory = factories->GetVersionFactoryByCacheType(8);
  for (const auto& [text, path, number, date, stored] : cases) {
    const auto version = RefCast<IMapVersionInfoGE>(factory->CreateByMapVersion(Version(text), true));
    EXPECT_EQ(
        std::tuple(version->GetPath(), version->GetServerNumber(), version->GetTileDate(), version->GetStoreString()),
        std::tuple(path, number, date, stored));
  }
  EXPECT_TRUE(factory->IsSameFactory(factories->GetVersionFactoryByCacheType(5)));
  EXPECT_FALSE(factory->IsSameFactory(factories->GetVersionFactoryByCacheType(61)));
}

TEST(Versions, TheSettingReadsOverridesAndWritesDifferences) {
  const auto config = MakeRef<TMapVersionConfig>(Version("1"), MakeRef<TMapVersionFactorySimpleString>());
  Notifications changes(config->GetChangeNotifier());
  config->ReadConfig(Section("Version=1\nShowPrevVersion=0\nDontKeepIfSameAsPrevVersion=1"));
  // The values read equal those the setting started with, so nobody is notified.
  EXPECT_EQ(changes.Take(), 0);
  EXPECT_THAT(Written(*config, "Version=9\nShowPrevVersion=1"), ElementsAre("DontKeepIfSameAsPrevVersion=1"));

  config->ReadConfig(Section("Version=2\nShowPrevVersion=1\nDontKeepIfSameAsPrevVersion=0"));
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_THAT(Written(*config, ""), ElementsAre("ShowPrevVersion=1", "Version=2"));
  // Nil clears only the text. ShowPrevVersion must survive it.
  config->SetVersion(nullptr);
  EXPECT_TRUE(config->GetVersion()->GetShowPrevVersion() && config->GetVersion()->GetStoreString().empty());
}

TEST(Versions, FoldersAreListedAgainAfterFourChanges) {
  const TempFolder folder;
  for (const char* name : {"v9\\a", "V10\\a", "x\\a", "vv\\a", "vfile"}) folder.Write(name, "");
  const auto versions = MakeRef<TMapVersionsBySubfolders>(folder.Path());
  const auto list = [&] {
    const auto texts = versions->GetVersionList();
    return std::vector(texts->begin(), texts->end());
  };
  // The empty text stands for tiles without a version. Only folders beginning with v in either
  // case count, less that letter: "vv" gives "v", while "x" and the file "vfile" are passed over.
  EXPECT_THAT(list(), ElementsAre("", "10", "9", "v"));
  folder.Write("v5\\a", "");
  // "V" and "A" are already known in another case and don't count. With CountChange() that makes
  // three changes, so the list is still the remembered one and lacks 5.
  for (const char* text : {"V", "a", "b", "A"}) versions->AddVersion(text);
  versions->CountChange();
  EXPECT_THAT(list(), ElementsAre("", "10", "9", "a", "b", "v"));
  // The fourth change makes it read the disk again: 5 appears, and the added versions vanish
  // because they have no folders.
  versions->AddVersion("c");
  EXPECT_THAT(list(), ElementsAre("", "10", "5", "9", "v"));
}

TEST(TileNotifier, ListenersHearOnlyWhatConcernsThem) {
  const auto notifier = MakeRef<TNotifierTilePyramidUpdate>();
  int calls = 0;
  const Ref<IListener> listener = MakeRef<TNotifyEventListener>([&](IInterface*) { ++calls; });
  const auto heard = [&](TPoint tile, Zoom zoom) {
    notifier->TileUpdateNotifyXY(tile, zoom);
    // Resetting the count here lets several calls stand in one expression, whatever order they are
    // evaluated in.
    return std::exchange(calls, 0);
  };
  notifier->AddListenerByRect(listener, 5, {0, 0, 10, 10});
  EXPECT_EQ(std::tuple(heard({9, 9}, 5), heard({10, 10}, 5), heard({9, 9}, 6)), std::tuple(1, 0, 0));
  notifier->TileRectUpdateNotifyRect({9, 9, 20, 20}, 5);
  // Right and bottom edges are exclusive, so this rectangle only touches the listener's and isn't
  // heard.
  notifier->TileRectUpdateNotifyRect({10, 0, 20, 10}, 5);
  EXPECT_EQ(std::exchange(calls, 0), 1);

  // A listener has one rectangle: this replaces the one at zoom 5, where only the general
  // subscription is heard from now on. Adding that one twice still gives one call.
  notifier->AddListenerByRect(listener, 6, {0, 0, 10, 10});
  notifier->AddListenerByZoom(listener, 6);
  notifier->AddListener(listener);
  notifier->AddListener(listener);
  EXPECT_EQ(std::tuple(heard({9, 9}, 5), heard({10, 10}, 6), heard({9, 9}, 6)), std::tuple(1, 2, 3));
  // Nil means that anything may have changed, so it reaches the rectangle, zoom and general
  // subscriptions alike.
  notifier->TileUpdateNotify(nullptr);
  EXPECT_EQ(std::exchange(calls, 0), 3);

  notifier->AddListenerByZoom(listener, 24);
  // No call here removes the listener by zoom, yet neither zoom 6 nor zoom 24 may reach it
  // afterwards.
  notifier->RemoveListenerByRect(listener);
  notifier->RemoveListener(listener);
  EXPECT_EQ(heard({9, 9}, 6) + heard({9, 9}, 24), 0);
}

}  // namespace
}  // namespace zav::test
