// The row of switches and the object's life, through the built DLL.

#include "core/io/files.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

using testing::ElementsAre;

class Switches : public Scene {
 protected:
  // Reads the state that the editor holds, so it shows what the plug-in has made the editor
  // believe.
  std::vector<int> On() const {
    std::vector<int> on;
    for (const auto& [index, state] : editor_->switches) {
      if (state) on.push_back(index);
    }
    return on;
  }
};

TEST_F(Switches, ListOptionsZoomsAndBaseMapsInGuidOrder) {
  // With asLayer=1 the second map gets no switch, while the third is listed in spite of Enabled=0.
  installed_.AddMap(2, "asLayer=1");
  installed_.AddMap(3, "Enabled=0\nname=\xCA\xE0\xF0\xF2\xE0");
  const Editor& editor = Start();
  std::vector<std::string> names;
  // Runs one past the last index on purpose: 4 options, 9 zooms and 2 maps make 15 names, and
  // index 15 yields the error text.
  for (int index = 0; index <= editor.SwitchCount(); ++index) names.push_back(editor.SwitchName(index));
  EXPECT_THAT(names, testing::ElementsAreArray({"Write to GME log", "Move underlaying image", "Shift window",
                                                "Reset unshifted", "12", "13", "14", "15", "16", "17", "18", "19", "20",
                                                "map1", "Карта", "ZAV_to_GME: GetSwitchName error"}));
}

TEST_F(Switches, DrawTheirTextsAndIcons) {
  installed_.Write("Maps\\9998.zmp\\18.bmp", Canvas({18, 18}, 0x123456).Encode(".bmp"));
  const Editor& editor = Start();
  // Larger than the 24 by 20 icon, so the blank margin proves that the 18 by 18 bitmap is
  // stretched to the asked size and not beyond it.
  const Canvas icon({30, 30}, kBlank);
  EXPECT_EQ(editor->DrawSwitchIcon(kFirstMapSwitch, 24, 20, icon.dc()), S_OK);
  EXPECT_TRUE(Shows(icon, [](TPoint at) { return at.X < 24 && at.Y < 20 ? 0x123456 : kBlank; }));

  // Zoom switches follow the four options, so the index is the zoom less 8: 4 is zoom 12 and 12 is
  // zoom 20.
  for (const auto& [index, text] : {std::pair{0, "W"}, {1, "Mi"}, {2, "Sh"}, {3, "R"}, {4, "12"}, {12, "20"}}) {
    const Canvas expected(icon.size(), kBlank);
    TextOutA(expected.dc(), 0, 0, text, lstrlenA(text));
    icon.Fill(kBlank);
    EXPECT_EQ(editor->DrawSwitchIcon(index, 24, 20, icon.dc()), S_OK);
    EXPECT_TRUE(Shows(icon, [&](TPoint at) { return expected.At(at); })) << text;
  }
}

TEST_F(Switches, ConstantsBadIndexesAndNilPointersAreAnswered) {
  Editor& editor = Start();
  // Each start value differs from the expected answer, so a call that writes nothing is noticed.
  int32_t info = 0, option = 0, event = 1;
  WordBool flag = 0;
  editor->GetPluginInfo(&info);
  editor->GetPluginOption(&option);
  editor->GetPluginFlag(&flag);
  editor->GetEventValue(0, 0, &event);
  EXPECT_THAT((std::vector<int>{info, option, flag, event}), ElementsAre(2, -1, -1, 0));

  BSTR name = nullptr;
  // The bad indexes lie just outside the range: 13 fixed switches and one map make 0 to 13 valid.
  EXPECT_THAT(
      (std::vector{editor->GetPluginInfo(nullptr), editor->GetPluginOption(nullptr), editor->GetPluginFlag(nullptr),
                   editor->GetSwitchCount(nullptr), editor->GetSwitchName(0, nullptr),
                   editor->OnMouseDown(0, 0, nullptr), editor->Init(nullptr, &editor, nullptr, nullptr),
                   editor->GetSwitchName(-1, &name), editor->DrawSwitchIcon(-1, 9, 9, canvas_.dc()),
                   editor->DrawSwitchIcon(14, 9, 9, canvas_.dc()), editor->OnSwitchChanged(-1, kWordTrue)}),
      testing::Each(E_FAIL));
  // The exception among the null pointers: this call succeeds.
  EXPECT_EQ(editor->GetEventValue(0, 0, nullptr), S_OK);
}

TEST_F(Switches, AreRadioGroupsWhetherOrNotTheEditorEchoes) {
  installed_.AddMap(2);
  installed_.AddTiles("map2", {0, 0, 1, 1}, 16);
  for (const bool echo : {false, true}) {
    SCOPED_TRACE(echo);
    Editor& editor = Start();
    editor.echo = echo;
    EXPECT_THAT(On(), ElementsAre(4, 13));
    // Zoom 16 is switch 8. Turning it on puts out 4, turning on the second map puts out 13, and
    // the reset switch does not stay on.
    editor.Toggle(SwitchOfZoom(16), true);
    editor.Toggle(14, true);
    editor.Toggle(kResetSwitch, true);
    EXPECT_THAT(On(), ElementsAre(8, 14));
    editor.view = View::AtTile({0, 0}, 16, kHomeSize);
    EXPECT_TRUE(ShowsTiles(Painted(), {0, 0, 1, 1}));

    editor.redraws = 0;
    // Turning off the active zoom falls back to switch 4, the lowest zoom, but turning off the
    // active map leaves no map, so the draw below fails. Each of the two toggles asks for one
    // redraw.
    editor.Toggle(8, false);
    editor.Toggle(14, false);
    EXPECT_THAT(On(), ElementsAre(4));
    EXPECT_EQ(editor.redraws, 2);
    EXPECT_EQ(editor.Draw(canvas_.dc()), E_FAIL);
    // Two maps end at index 14, so 15 is the first without a switch; the plug-in refuses it and
    // has the editor disable it.
    EXPECT_EQ(editor.Toggle(15, true), E_FAIL);
    EXPECT_THAT(editor.disabled_switches, ElementsAre(15));
  }
}

TEST_F(Switches, InitKeepsTheFirstOfEachGroupAndDoneLetsGoOfTheEditor) {
  installed_.AddMap(2);
  installed_.AddMap(3);
  installed_.AddTiles("map2", {5, 5, 6, 6}, 14);
  Editor& editor = Start();
  // Two switches on in each group: options 1 and 2, zooms 14 and 17, and the second and third
  // maps. The lower index of each pair survives, which is why the view below looks at the second
  // map at zoom 14.
  editor.switches = {{1, true}, {2, true}, {6, true}, {9, true}, {14, true}, {15, true}};
  EXPECT_EQ(editor.Init(), S_OK);
  EXPECT_THAT(On(), ElementsAre(1, 6, 14));
  editor.view = View::AtTile({5, 5}, 14, kHomeSize);
  EXPECT_TRUE(ShowsTiles(Painted(), {5, 5, 6, 6}));

  // Init has run twice on this object without Done between, yet only one reference to the editor
  // is held.
  EXPECT_EQ(editor.references, 1);
  EXPECT_EQ(editor->Done(), S_OK);
  EXPECT_EQ(editor.references, 0);
  EXPECT_EQ(editor.Draw(canvas_.dc()), E_FAIL);
}

TEST_F(Switches, OneObjectsDoneLeavesTheOtherItsMaps) {
  Start();
  // Added after the first object has loaded the maps, so the second object does not see it until
  // they are loaded afresh.
  installed_.AddMap(2);
  Editor second(installed_.CreatePlugin());
  EXPECT_EQ(second.SwitchCount(), 14) << "the maps are loaded once";
  second->Done();
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
  (*editor_)->Done();
  // With the first object done as well, the next question loads the maps again and finds the added
  // one: 13 + 2.
  EXPECT_EQ(second.SwitchCount(), 15);
}

TEST(Start, ShowsEachFailureAndTriesAgain) {
  Installation installed;
  Editor editor(installed.CreatePlugin());
  int nested_count = 0;
  // Calls back into the plug-in while its message box is open. The nested question must get the 13
  // fixed switches without opening another box; hence two boxes in the end, one for SwitchCount
  // and one for Init.
  installed.dialogs.answer = [&](HWND) {
    nested_count = editor.SwitchCount();
    return IDOK;
  };
  EXPECT_EQ(editor.SwitchCount(), 13);
  EXPECT_EQ(editor.Init(), E_FAIL);
  EXPECT_EQ(nested_count, 13);
  const char* box = "EMapTypesNoMaps: Unable to load map(s)! Aborting...|ZAV_to_GME failed";
  EXPECT_THAT(installed.dialogs.seen, ElementsAre(box, box));
  EXPECT_TRUE(DirectoryExists(installed.Path("Maps")));

  // The failure is not remembered: the same object succeeds once a map exists.
  installed.AddMap(1);
  EXPECT_EQ(editor.Init(), S_OK);
  EXPECT_EQ(editor.SwitchCount(), 14);
}

TEST_F(Switches, SettingsComeFromTheEditorsIniFileAndMapsIni) {
  // The missing library and the empty entry come first, to show that neither stops the loading of
  // the one after them.
  installed_.Write("plugin_tests.ini",
                   "[View]\nThreadPriority=1\n[PATHtoCACHE]\nZAVC=cache\\deeper\n"
                   "[Preload]\na=absent.dll\nb=\nc=extra\\preloaded.dll\n");
  installed_.Write("Maps\\Maps.ini", "[{00000001-0000-0000-0000-000000000001}]\nNameInCache=mine\n");
  installed_.AddTiles("deeper\\mine", kHomeTiles, kLowestZoom, ".png", 1);
  // A copy of the plug-in itself serves as a library that is sure to load, under a name of its
  // own.
  installed_.Write("extra\\preloaded.dll", installed_.folder().Read("kyr_zav_to_gme.dll"));
  Editor& editor = Start();
  // Edition 1 differs from the default 0, so a match proves that the pixels come from the folder
  // named in the two ini files.
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 1));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_LOWEST);
  EXPECT_TRUE(GetModuleHandleW(L"preloaded.dll"));
  editor->Done();
  EXPECT_FALSE(GetModuleHandleW(L"preloaded.dll"));

  // Replaces the whole file, and the next Init reads it anew. The priority 9 ends as above normal
  // instead of keeping the lowest one set before.
  installed_.Write("plugin_tests.ini", "[View]\nThreadPriority=9\n");
  editor.Init();
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);
}

// 7z.dll lies beside this program and the built DLL, but not beside the installed one.
TEST_F(Switches, APreloadedLibraryMayLieBesideTheEditor) {
  // Were the library already loaded, the check after Start would prove nothing.
  ASSERT_FALSE(GetModuleHandleW(L"7z.dll"));
  installed_.Write("plugin_tests.ini", "[Preload]\na=7z.dll\n");
  Editor& editor = Start();
  EXPECT_TRUE(GetModuleHandleW(L"7z.dll"));
  editor->Done();
  EXPECT_FALSE(GetModuleHandleW(L"7z.dll"));
}

}  // namespace
}  // namespace zav::test
