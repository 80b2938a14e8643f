/*
 * Packages written to a temporary folder are loaded into a list of maps, and the tests check what
 * the load refuses, how it splits maps from layers, and how the menu orders and renames them. The
 * fixture takes its folder, services and loading calls from MapWorld. Tests add packages first and
 * load afterwards, because a load reads the folder as it then stands.
 */
#include "maps/map_world.h"
#include "support/expect.h"

namespace zav {
namespace {

using test::MapGuid;
using testing::ElementsAre;

class MapList : public testing::Test, public test::MapWorld {
 protected:
  // D1 is the one field that MapGuid fills, so this gives back the numbers passed to AddPackage,
  // in the order of `guids`.
  static std::vector<uint32_t> Numbers(const auto& guids) {
    std::vector<uint32_t> numbers;
    for (const TGUID& guid : guids) numbers.push_back(guid.D1);
    return numbers;
  }
};

// "Maps.ini" with a section that cannot be read.
class DamagedIni : public EmptyProvider {
  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override {
    // Only map 1 raises; the null returned for other names stands for a map without a section of
    // its own.
    if (name == GUIDToString(MapGuid(1))) throw Exception("damaged");
    return nullptr;
  }
};

TEST_F(MapList, LoadingNeedsABaseMap) {
  EXPECT_RAISES(LoadMaps(), EMapTypesNoMaps, "Unable to load map(s)! Aborting...");
  AddPackage("layer.zmp", 2, "asLayer=1");
  EXPECT_RAISES(LoadMaps(), Exception, "You need at least one MAP among your ZMP files");

  AddPackage("failing.zmp", 1);
  // Each call builds a fresh list, so the second load owes nothing to the one that raised. Map 1
  // fails in both and leaves one message each time, hence two at the end.
  const auto load = [&] {
    auto list = MakeRef<TMapTypesMainList>(ReadPackages(), counters);
    list->LoadMaps(map_services, *MakeRef<DamagedIni>());
    return list;
  };
  // With map 1 dropped only layer 2 is left, and a layer does not count as a map.
  EXPECT_RAISES(load(), Exception, "You need at least one MAP among your ZMP files");
  AddPackage("sound.zmp", 3);
  EXPECT_THAT(Numbers(load()->GetFullMapsSet()->GetIterator()), ElementsAre(2, 3));
  EXPECT_THAT(desktop.messages, ElementsAre("damaged", "damaged"));
}

TEST_F(MapList, SetsSplitMapsFromLayersInGuidOrder) {
  // The file names run against the GUIDs, so an order taken from the folder would show as 3, 2, 1.
  AddPackage("a.zmp", 3);
  AddPackage("b.zmp", 2, "asLayer=1\n[AttachmentsInfo]\nGUID=" + GUIDToString(MapGuid(9)));
  AddPackage("c.zmp", 1);
  const auto list = LoadMaps();
  const auto all = list->GetFullMapsSet();
  EXPECT_THAT(Numbers(list->GetMapsSet()->GetIterator()), ElementsAre(1, 3));
  EXPECT_THAT(Numbers(list->GetLayersSet()->GetIterator()), ElementsAre(2));
  EXPECT_EQ(list->GetFullMapsSetChangeable()->GetStatic(), all);
  // GUID 9 belongs to the attachments of map 2 and leads to it only through its own lookup, not
  // through the one by map GUID.
  EXPECT_EQ(all->GetMapTypeByAttachmentsGUID(MapGuid(9)), all->GetMapTypeByGUID(MapGuid(2)));
  EXPECT_FALSE(all->GetMapTypeByGUID(MapGuid(9)));
  // The second load makes new map objects, so equal sets need equal maps by content, not the same
  // objects.
  EXPECT_TRUE(list->GetMapsSet()->IsEqual(LoadMaps()->GetMapsSet()));
  EXPECT_FALSE(all->IsEqual(list->GetMapsSet()) || all->IsEqual(nullptr));
}

TEST_F(MapList, TheMenuIsNumberedFromOneAndFollowsChanges) {
  AddPackage("a.zmp", 1, "pnum=5");
  AddPackage("b.zmp", 2, "pnum=5\nHotKey=112");
  AddPackage("c.zmp", 3);
  AddPackage("d.zmp", 4, "pnum=2000");
  // The user's pnum of -5 overrides the package's 2000 and brings map 4 to the front. Map 3 has no
  // pnum, comes last and so gets index 4.
  const auto list = LoadMaps("[" + GUIDToString(MapGuid(4)) + "]\npnum=-5");
  const auto menu = list->GetGUIConfigList();
  const auto map = [&](uint32_t number) { return list->GetFullMapsSet()->GetMapTypeByGUID(MapGuid(number)); };
  EXPECT_THAT(Numbers(*menu->GetOrderedMapGUIDList()), ElementsAre(4, 2, 1, 3));
  EXPECT_EQ(map(3)->GetGUIConfig()->GetStatic()->GetSortIndex(), 4);
  EXPECT_EQ(menu->GetHotKeyList()->GetMapTypeByHotKey(112), map(2));
  EXPECT_FALSE(menu->GetHotKeyList()->GetMapTypeByHotKey(0));

  // Maps 4, 2 and 1 hold the indexes 1 to 3 by now, so 0 puts map 3 before them.
  map(3)->GetGUIConfig()->SortIndex.Set(0);
  map(1)->GetGUIConfig()->HotKey.Set(113);
  EXPECT_THAT(Numbers(*menu->GetOrderedMapGUIDList()), ElementsAre(3, 4, 2, 1));
  EXPECT_EQ(menu->GetHotKeyList()->GetMapTypeByHotKey(113), map(1));
}

TEST_F(MapList, ALanguageSwitchRenamesTheMapsAsOneChange) {
  folder.Write("lang\\de.mo", "");
  // Packages and maps must share one manager, or the switch below would reach only one side.
  // MapWorld made its own before de.mo was written.
  zmp_services.languages = map_services.languages = MakeRef<TLanguageManager>(folder.Path("lang"));
  map_services.languages->SetCurrentLanguageCode("en");
  for (const uint32_t number : {1, 2, 3}) AddPackage(Format("%d.zmp", number), number, "name=Roads\nname_de=Wege");
  folder.Write("Maps\\1.zmp\\info_de.txt", "Hilfe");
  const auto list = LoadMaps("[" + GUIDToString(MapGuid(3)) + "]\nName=Mine");
  const auto gui = [&](uint32_t number) {
    return list->GetFullMapsSet()->GetMapTypeByGUID(MapGuid(number))->GetGUIConfig()->GetStatic();
  };
  EXPECT_EQ(gui(1)->GetInfoUrl(), "");

  test::Notifications changes(list->GetGUIConfigList()->GetChangeNotifier());
  map_services.languages->SetCurrentLanguageCode("de");
  // Several maps are renamed, yet a listener of the menu hears of it once.
  EXPECT_EQ(changes.Take(), 1);
  EXPECT_EQ(gui(1)->GetName(), "Wege");
  EXPECT_EQ(gui(1)->GetInfoUrl(), "/info_de.txt");
  // A name from the user's section wins over the package's name in either language.
  EXPECT_EQ(gui(3)->GetName(), "Mine");
  map_services.languages->SetCurrentLanguageCode("en");
}

}  // namespace
}  // namespace zav
