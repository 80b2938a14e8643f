/*
 * Checks the edge cases of the list containers: editing by index, eviction and removal by key,
 * ordered sets of GUIDs and string lists read from text or files. Steps within a test build on
 * each other, so the contents expected at one point depend on the edits before it.
 */
#include "core/lists/interface_list.h"
#include "core/lists/sorted_set.h"
#include "core/lists/static_lists.h"
#include "core/lists/string_keyed_list.h"
#include "support/expect.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

using testing::ElementsAre;

struct Letter : IInterface {
  explicit Letter(char value = '?') : value(value) {}
  char value;
};

// Writes a list as text, with a dash for a null item.
std::string Spell(const TSimpleInterfaceList<Letter>& list) {
  std::string text;
  for (const auto& letter : list) text += letter ? letter->value : '-';
  return text;
}

TEST(InterfaceList, EditsInPlaceAndRefusesBadNumbers) {
  TLockInterfaceList<Letter> list;
  for (const char c : std::string("abcde")) list.LockedAdd(MakeRef<Letter>(c));
  EXPECT_EQ(list.GetCapacity(), 8);

  // Without keeping order, the last item fills the gap: "abcde" becomes "aecd". The next call
  // keeps order and gives "acd".
  list.Delete(1, false);
  EXPECT_EQ(Spell(list), "aecd");
  list.Delete(1, true);
  // An index equal to the count appends.
  list.Insert(3, list.GetItem(0));
  EXPECT_EQ(Spell(list), "acda");
  // The item stands at 0 and 3, and the result shows that the last one goes.
  EXPECT_EQ(list.LockedRemove(list.GetItem(0)), 3);
  list.Replace(1, nullptr);
  // Growing the count pads with null, giving "a-d-". The refused calls below must leave that
  // unchanged.
  list.SetCount(4);

  EXPECT_RAISES(list.Insert(5, nullptr), ESimpleInterfaceListError, "List index out of bounds (5)");
  EXPECT_RAISES(list.GetItem(-1), ESimpleInterfaceListError, "List index out of bounds (-1)");
  EXPECT_RAISES(list.SetCapacity(3), ESimpleInterfaceListError, "List capacity out of bounds (3)");
  EXPECT_RAISES(list.SetCount(0x8000000), ESimpleInterfaceListError, "List count out of bounds (134217728)");
  EXPECT_EQ(Spell(*list.CopyToSimpleList()), "a-d-");
}

TEST(KeyedList, EvictsTheFirstKeyAndRemovesByPrefix) {
  TKeyedStringInterfacedList<Letter> list;
  const auto item = MakeRef<Letter>();
  list.SetCapacity(4);
  // Keys ignore case. The fifth, "ab", finds the list full and evicts "a", the first in sorted
  // order and not the oldest; "AB" then replaces "ab".
  for (const char* key : {"b", "ABD", "a", "abc", "ab", "AB"}) list.AddOrReplace(key, item, true);
  EXPECT_FALSE(list.GetByKey("a"));
  EXPECT_EQ(list.GetByKey("abd"), item);

  list.Remove("ab", true);
  list.Add(item, "B");
  EXPECT_EQ(list.GetCount(), 1);
  // One reference is the local variable, the other the entry under "b".
  EXPECT_EQ(item->GetRefCount(), 2) << "an ignored duplicate holds no reference";
  list.SetCapacity(0);
  EXPECT_EQ(item->GetRefCount(), 1);
}

TEST(GuidSet, OrdersAsTheTextsDoAndKeepsTheFirstItem) {
  // Sorted by Python's uuid.UUID.
  const std::vector<std::string> sorted = {
      "{00000001-FFFF-0000-0000-000000000000}", "{00000100-0001-0100-FF00-000000000000}",
      "{00000100-0100-0001-00FF-000000000000}", "{00000100-0100-0001-8000-0000000000AB}",
      "{80000000-0000-0000-0000-000000000000}"};
  TGUIDInterfaceSet<Letter> set;
  // Added out of order and in lower case, yet listed sorted and in upper case. Fields compare as
  // unsigned numbers: 00000001 precedes 00000100, which a byte comparison of little-endian memory
  // would reverse.
  for (const int i : {4, 2, 0, 3, 1}) set.Add(StringToGUID(LowerCase(sorted[i])), MakeRef<Letter>('a'));
  std::vector<std::string> listed;
  for (const TGUID& guid : set.GetGUIDEnum()) listed.push_back(GUIDToString(guid));
  EXPECT_EQ(listed, sorted);

  const TGUID first = set.GetGUID(0);
  // Adding under a known GUID returns the stored item and ignores the new one; Replace is what
  // overwrites.
  EXPECT_EQ(set.Add(first, MakeRef<Letter>('b'))->value, 'a');
  set.Replace(first, MakeRef<Letter>('c'));
  EXPECT_EQ(set.GetByGUID(first)->value, 'c');
  set.Remove(first);
  EXPECT_FALSE(set.IsExists(first));
  EXPECT_RAISES(set.Add(first, nullptr), Exception, "Interface is nil");
  EXPECT_RAISES(TGUIDObjectSet<>().Add(first, 0), Exception, "Object is nil");
  EXPECT_FALSE(TryStringToGUID("{00000001-FFFF-0000-0000-00000000000G}"));

  TGUIDListEnum guids = set.GetGUIDEnum();
  TGUID three[3];
  // Four GUIDs are left after the removal. Skipping two leaves sorted[3] and sorted[4], so Next
  // fills two of three places.
  EXPECT_TRUE(guids.Skip(2));
  EXPECT_EQ(guids.Next(three), 2u);
  EXPECT_EQ(GUIDToString(three[1]), sorted[4]);
  EXPECT_FALSE(guids.Skip(1));
}

TEST(StringList, ReadsCommaTextLinesAndFiles) {
  // Spaces separate like commas, a doubled quote stands for one, and a trailing comma yields an
  // empty item.
  EXPECT_THAT(SplitCommaText(R"( a b, "c, ""d""",,e,)"), ElementsAre("a", "b", "c, \"d\"", "", "e", ""));
  EXPECT_THAT(SplitLines("a\r\nb\rc\n\nd\n"), ElementsAre("a", "b", "c", "", "d"));

  const test::TempFolder folder;
  const auto list = TStringListStatic::CreateByFile(folder.Write("list", "alpha\r\n\xDF"));
  int index = -1;
  // In Windows-1251 the byte 0xDF is a capital Я, so the search also ignores case.
  EXPECT_EQ(list->IndexOf("я"), 1);
  EXPECT_FALSE(list->Find("Beta", index));
  // A failed Find still gives the place where the text would be inserted.
  EXPECT_EQ(index, 1);
  EXPECT_EQ(TStringListStatic::CreateByFile(folder.Path("missing"))->Count(), 0);
}

}  // namespace
}  // namespace zav
