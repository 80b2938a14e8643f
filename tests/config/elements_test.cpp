/*
 * Builds small trees of settings and counts the notifications that reach their listeners. A change
 * in a child travels up to its parent, which makes a new snapshot before its own listeners run.
 * Notifying can be held back with StopNotify and StartNotify, which nest. Path settings form a
 * similar chain, in which a relative path changes along with its base.
 */
#include "config/ini/ini_provider.h"
#include "config/path_config.h"
#include "config/setting.h"
#include "support/expect.h"

namespace zav::test {
namespace {

struct Leaf : TConfigDataElementBase {
  Setting<int> Size{*this, "Size", 1, Clamp{0, 9}};
};

struct Tree : TConfigDataElementComplexWithStaticBase<StaticList<int>> {
  // Makes the snapshot from the two linked children. `loose` is added with kNoLinks and no
  // section, so its changes do not reach the tree.
  Ref<StaticList<int>> CreateStatic() const override {
    return MakeRef<StaticList<int>>(std::vector{first->Size.Get(), second->Size.Get()});
  }

  const Ref<Leaf> first = Add(MakeRef<Leaf>(), UseSubItem("First"));
  const Ref<Leaf> second = Add(MakeRef<Leaf>(), UseSubItem("Second"));
  const Ref<Leaf> loose = AddItem(MakeRef<Leaf>(), nullptr, kNoLinks);
};

TEST(ConfigElement, ChangesAreBatchedAndListenersFindTheNewSnapshot) {
  const auto tree = MakeRef<Tree>();
  std::vector<int> seen;
  const Subscription listener(tree->GetChangeNotifier(), [&] { seen.push_back(tree->GetStatic()->GetItem(0)); });
  tree->ReadConfig(nullptr);
  // Equal to the default, so nothing is reported.
  tree->first->Size.Set(1);
  tree->loose->Size.Set(5);
  // Two children change but one notification comes, with 50 clamped to 9.
  tree->ReadConfig(MakeRef<TConfigDataProviderByIniFile>(IniFile("[First]\nSize=50\n[Second]\nSize=2")));
  tree->StopNotify();
  tree->StopNotify();
  tree->first->Size.Set(3);
  // Ends one of two stops, so the 3 is never seen; the second StartNotify reports the 4.
  tree->StartNotify();
  tree->first->Size.Set(4);
  tree->StartNotify();
  EXPECT_THAT(seen, testing::ElementsAre(9, 4));
}

TEST(ConfigElement, ARaisingListenerLeavesNothingLockedOrSilenced) {
  const auto tree = MakeRef<Tree>();
  Notifications changes(tree->GetChangeNotifier());
  const Subscription raises(tree->first->GetChangeNotifier(), [] { throw Exception("listener"); });
  EXPECT_RAISES(tree->Change([&] { tree->first->Size.Set(2); }), Exception, "listener");
  tree->StopNotify();
  tree->first->Size.Set(3);
  EXPECT_RAISES(tree->StartNotify(), Exception, "listener");
  // Throws away what was counted so far. Had a raising listener left a stop open, the next change
  // would count 0.
  changes.Take();
  tree->second->Size.Set(7);
  EXPECT_EQ(changes.Take(), 1);
}

TEST(PathConfig, FollowsItsBaseWhileItIsRelative) {
  const auto base = MakeRef<TPathConfig>("", "C:\\A");
  const auto maps = MakeRef<TPathConfig>("Path", ".\\Maps", base);
  const auto sibling = MakeRef<TPathConfig>("", "..\\Cache", maps);
  Notifications changes(maps->GetChangeNotifier());
  base->SetPath("C:\\B");
  EXPECT_EQ(sibling->GetFullPath(), "C:\\B\\Cache");
  // Resolves to the same full path as ".\\Maps", so the count stays at the 1 that the base caused.
  maps->SetPath("Maps");
  EXPECT_EQ(changes.Take(), 1);

  maps->ReadConfig(MakeRef<TConfigDataProviderByIniFile>(IniFile("[S]\nPath=D:\\M"))->GetSubItem("S"));
  // `maps` is absolute now and does not react; the 1 counted below is from ReadConfig.
  base->SetPath("C:\\C");
  EXPECT_EQ(maps->GetFullPath(), "D:\\M");
  EXPECT_EQ(changes.Take(), 1);

  // An empty path stands for the base itself.
  maps->SetPath("");
  EXPECT_EQ(maps->GetFullPath(), "C:\\C");
  maps->SetBasePathConfig(MakeRef<TPathConfig>("", "E:\\E"));
  maps->GetBasePathConfig()->SetPath("E:\\F");
  EXPECT_EQ(maps->GetFullPath(), "E:\\F");
}

}  // namespace
}  // namespace zav::test
