// Dragging and the shift window, through the built DLL and the window's own controls.

#include <windows.h>
// After windows.h.
#include <commctrl.h>
#include <shlobj.h>

#include "core/text/format.h"
#include "plugin/registry_key.h"
#include "plugin/shift/prompts.h"
#include "plugin/shift/shift_window_layout.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

using namespace shift_window;
using testing::ElementsAre;

// Starts the editor as the scene does and works the shift window by messages to its controls, so
// each check goes through the window's own handlers.
class Shifting : public Scene {
 protected:
  // Saved shifts go to the real registry of the user. Deleting them here, even after a failed
  // test, keeps them out of the next one.
  ~Shifting() override { RegistryKey::DeleteTree(HKEY_CURRENT_USER, kUserKey); }

  // A test that needs the editor before the window calls Start itself, and that editor is kept.
  // Call this only while the window is closed, since the switch closes an open one.
  Editor& Open() {
    if (!editor_) Start();
    EXPECT_EQ(editor_->Toggle(kShiftWindowSwitch, true), S_OK);
    EXPECT_TRUE(window_.ShiftWindow());
    return *editor_;
  }

  HWND Item(Control id) const { return GetDlgItem(window_.ShiftWindow(), id); }
  std::string Text(Control id) const { return GetText(Item(id)); }
  bool IsChecked(Control id) const { return IsDlgButtonChecked(window_.ShiftWindow(), id); }

  // Goes to the control's page as a click on its tab does.
  HWND Reach(Control id) const {
    // The hundreds of an id give the page, counted from 1: ids 200 to 299 are on the tab with
    // index 1. TCM_SETCURFOCUS is used because TCM_SETCURSEL does not notify the parent, and the
    // page would not change.
    SendMessageW(Item(pcALL), TCM_SETCURFOCUS, id / 100 - 1, 0);
    // A hidden control would still obey messages, so without this check a test could use one that
    // no user can reach.
    EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
    return Item(id);
  }
  // The message is sent, not posted, so this returns after the handler has finished, including any
  // prompt it opened.
  void Click(Control id) const { SendMessageW(Reach(id), BM_CLICK, 0, 0); }
  void Type(Control id, const std::string& text) const { SetText(Reach(id), text); }

  // The answer must be in place before the click, which does not return until the prompt is
  // closed. It refers to the arguments of this call, so it serves only prompts opened by this
  // click.
  void ClickAndAnswer(Control id, const std::string& text, int button = IDOK) {
    installed_.dialogs.answer = [&](HWND box) {
      // The editor's window must be disabled while the prompt is open, as for any modal dialog.
      EXPECT_FALSE(IsWindowEnabled(window_.get()));
      SetText(GetDlgItem(box, kInputText), text);
      return button;
    };
    Click(id);
  }

  // Keys are posted because only posted messages pass through the message loop, where dialog keys
  // are handled. The queue is emptied after each key, since a Tab moves the focus and the next key
  // has to go to the new control.
  void Press(WPARAM key) const {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000000);
    PumpMessages();
  }

  void Drag(TPoint from, TPoint to) const {
    WordBool handled = kWordFalse;
    EXPECT_EQ((*editor_)->OnMouseDown(from.X, from.Y, &handled), S_OK);
    // The plugin takes the mouse only while the move switch is on and otherwise leaves the click
    // to the editor. A switch the editor has no entry for counts as off.
    EXPECT_EQ(handled, ToWordBool(editor_->switches.contains(kMoveSwitch) && editor_->switches.at(kMoveSwitch)));
    EXPECT_EQ((*editor_)->OnMouseUp(to.X, to.Y, 0), S_OK);
  }

  // Creates the key if it is absent, so a test can also ask for the names where nothing was saved
  // and get an empty list.
  static RegistryKey SavedShifts(const std::string& cache_name) {
    return RegistryKey::Create(HKEY_CURRENT_USER, kUserKey + ("\\shifts\\" + cache_name), KEY_ALL_ACCESS);
  }
};

TEST_F(Shifting, DragsAddUpUntilTheyAreReset) {
  Editor& editor = Open();
  // The move switch is still off, so this drag must leave the picture alone.
  Drag({100, 100}, {150, 150});
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));

  editor.Toggle(kMoveSwitch, true);
  editor.redraws = 0;
  Drag({100, 100}, {130, 80});
  Drag({500, 300}, {510, 300});
  EXPECT_EQ(editor.redraws, 0);
  // The drags add up to 30 + 10 pixels across and -20 down. At about 76.44 m to a pixel that makes
  // 3057 and 1529 m. The sign of y turns because metres grow to the north and pixels downwards.
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {40, -20}));
  EXPECT_EQ(Text(setsSimpleShiftInMetersX), "3057");
  EXPECT_EQ(Text(setsSimpleShiftInMetersY), "1529");
  EXPECT_TRUE(IsChecked(chktsSimpleShiftInMetersEnabled));

  editor.Toggle(kResetSwitch, true);
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_EQ(Text(setsSimpleShiftInMetersX), "0");
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
}

TEST_F(Shifting, ADragThatTheEditorCannotPlaceIsDropped) {
  struct Refusing : Editor {
    using Editor::Editor;
    HRESULT __stdcall ScreenToLatLon(int32_t x, int32_t y, double* lat, double* lon) override {
      // The base call still fills in plausible coordinates, so the plugin has to heed the result
      // and cannot go by the values.
      Editor::ScreenToLatLon(x, y, lat, lon);
      return x == 0 ? E_FAIL : S_OK;
    }
  } editor(installed_.CreatePlugin());
  editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize);
  editor.switches = {{kMoveSwitch, true}, {kFirstMapSwitch, true}};
  editor.Init();
  // The first drag fails at its start and the second at its end, so only the third counts, with 5
  // pixels. Had either of the others been added, the shift would be 55 or -65.
  for (const auto& [from, to] : {std::pair{0, 50}, {70, 0}, {10, 15}}) {
    WordBool handled = kWordFalse;
    editor->OnMouseDown(from, 0, &handled);
    editor->OnMouseUp(to, 0, 0);
  }
  Repaint(editor, canvas_);
  EXPECT_TRUE(ShowsTiles(canvas_, kHomeTiles, {5, 0}));
}

TEST_F(Shifting, AppliesTheEnteredMetres) {
  Editor& editor = Open();
  Type(setsSimpleShiftInMetersX, Format("%.0f", -300 * kMetresPerPixel));
  Type(setsSimpleShiftInMetersY, Format("%.0f", -70 * kMetresPerPixel));
  Click(btntsSimpleShiftInMetersApply);
  // Apply stores the numbers, but the picture moves only once the box that enables the shift is
  // ticked.
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)) << "not enabled";
  Click(chktsSimpleShiftInMetersEnabled);
  editor.redraws = 0;
  Click(btntsSimpleShiftInMetersApply);
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {-300, 70}));

  // 1000 m on the ground at 55 N are 22.8 pixels.
  Type(setsSimpleShiftInMetersX, "1000");
  Type(setsSimpleShiftInMetersY, "0");
  // With this box ticked the metres are measured on the ground, where a pixel is 76.44 * cos 55° =
  // 43.8 m. Without it 1000 m would be only 13 pixels.
  Click(chktsSimpleShiftInMetersWithLatCos);
  Click(btntsSimpleShiftInMetersApply);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {23, 0}));
}

TEST_F(Shifting, TheMetreFieldsTakeWholeNumbersOnly) {
  installed_.AddMap(1, "NameInCache=.\\map1");
  Editor& editor = Open();
  Click(chktsSimpleShiftInMetersEnabled);
  Type(setsSimpleShiftInMetersX, "-764");
  // Each of these must leave the old text in place. 2147483648 is one more than a signed 32-bit
  // number holds.
  for (const char* refused : {"12.5", "12,5", "1e3", " 7", "$1F", "0x10", "2147483648", "--1"}) {
    Type(setsSimpleShiftInMetersX, refused);
    EXPECT_EQ(Text(setsSimpleShiftInMetersX), "-764") << refused;
  }
  SetFocus(Item(setsSimpleShiftInMetersX));
  // Puts the caret between 7 and 6. The point is refused and the 5 goes in there, so typed
  // characters are checked as well as whole texts.
  SendMessageW(Item(setsSimpleShiftInMetersX), EM_SETSEL, 2, 2);
  for (const WPARAM key : {'.', '5'}) SendMessageW(Item(setsSimpleShiftInMetersX), WM_CHAR, key, 0);
  EXPECT_EQ(Text(setsSimpleShiftInMetersX), "-7564");

  // A sign waits for its digits, but is not read as 0 meanwhile.
  Type(setsSimpleShiftInMetersY, "-");
  editor.redraws = 0;
  Click(btntsSimpleShiftInMetersApply);
  EXPECT_EQ(installed_.dialogs.seen.back(), "kyr_zav_to_gme shift|EConvertError: '-' is not a valid integer value");
  EXPECT_EQ(editor.redraws, 0);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
  // Saving reads the same fields, so it must fail with the same message and leave no value behind.
  ClickAndAnswer(btntsSimpleShiftInMetersSave, "half");
  EXPECT_THAT(SavedShifts("map1").TextValueNames(), testing::IsEmpty());
  EXPECT_EQ(installed_.dialogs.seen.back(), "kyr_zav_to_gme shift|EConvertError: '-' is not a valid integer value");

  Type(setsSimpleShiftInMetersY, "+0");
  Type(setsSimpleShiftInMetersX, "-764");
  Click(btntsSimpleShiftInMetersApply);
  // -764 m at 76.44 m to a pixel are 10 pixels to the left.
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {-10, 0}));
}

// The view starts one column before the last tile, so that tile stands at x = 256. Dragging by
// (-100, 50) puts it at (156, 50), with nothing of the world to the right of it.
TEST_F(Shifting, AShiftMayReachPastTheEdgeOfTheWorld) {
  installed_.AddTiles("map1", {2047, 0, 2048, 1});
  Editor& editor = Start();
  editor.view = View::AtTile({2046, 0}, kLowestZoom, kHomeSize);
  editor.Toggle(kMoveSwitch, true);
  Drag({300, 100}, {200, 150});
  EXPECT_TRUE(ShowsTiles(Painted(), {2047, 0, 2048, 1}, {156, 50}));
}

TEST_F(Shifting, SavesLoadsCopiesAndDeletesNamedShifts) {
  installed_.AddMap(1, "NameInCache=.\\map1");
  SavedShifts("map1").WriteText("halves", "<type>1</type><x>2,5</x><y>3.5</y>");
  Editor& editor = Open();
  EXPECT_TRUE(IsWindowVisible(Item(lbtsSavedShiftsItems)));
  Type(setsSimpleShiftInMetersX, "764");
  Type(setsSimpleShiftInMetersY, "-1529");
  ClickAndAnswer(btntsSimpleShiftInMetersSave, "cancelled", IDCANCEL);
  ClickAndAnswer(btntsSimpleShiftInMetersSave, "Север");
  EXPECT_EQ(installed_.dialogs.seen.back(), "kyr_zav_to_gme shift save|Name to save (for map1)");
  EXPECT_EQ(SavedShifts("map1").ReadText("Север"),
            "<type>1</type><x>764.000000</x><y>-1529.000000</y><withlatcos>0</withlatcos>");
  // The list holds the shift stored beforehand and the one just saved; the cancelled prompt added
  // none.
  ASSERT_EQ(SendMessageW(Item(lbtsSavedShiftsItems), LB_GETCOUNT, 0, 0), 2);

  const auto select = [&](const wchar_t* name) {
    SendMessageW(Reach(lbtsSavedShiftsItems), LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>(name));
  };
  select(L"halves");
  Click(btntsSavedShiftsApply);
  // Halves go to the even neighbour: 2.5 is shown as 2 and 3.5 as 4.
  EXPECT_EQ(Text(setsSimpleShiftInMetersX) + ' ' + Text(setsSimpleShiftInMetersY), "2 4");
  select(L"Север");
  editor.redraws = 0;
  Click(btntsSavedShiftsApply);
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {10, 20}));

  Click(btntsSavedShiftsCopyName);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE copied = GetClipboardData(CF_TEXT);
  // CF_TEXT holds the name in the ANSI code page: one byte for each of the five letters, here in
  // Windows-1251.
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(copied)), "\xD1\xE5\xE2\xE5\xF0");
  GlobalUnlock(copied);
  CloseClipboard();

  Click(btntsSavedShiftsDelete);
  EXPECT_THAT(SavedShifts("map1").TextValueNames(), ElementsAre("halves"));
  EXPECT_EQ(SendMessageW(Item(lbtsSavedShiftsItems), LB_GETCOUNT, 0, 0), 1);
  // With no map chosen there is no cache name to save under, so the list empties and the save
  // button below does not even open a prompt.
  editor.Toggle(kFirstMapSwitch, false);
  EXPECT_EQ(SendMessageW(Item(lbtsSavedShiftsItems), LB_GETCOUNT, 0, 0), 0);
  installed_.dialogs.seen.clear();
  Click(btntsSimpleShiftInMetersSave);
  EXPECT_THAT(installed_.dialogs.seen, testing::IsEmpty());
}

// The registry key follows the package's cache name, but not always literally: "C:x/y" loses its
// "C:", while "a:b" stays whole.
TEST_F(Shifting, ShiftsAreSavedUnderThePackagesCacheName) {
  const std::pair<const char*, const char*> names[] = {{"", ":41"}, {"a/b", "a/b"}, {"C:x/y", "x/y"}, {"a:b", "a:b"}};
  int map = 1;
  for (const auto& [name, key] : names) installed_.AddMap(++map, Format("CacheType=41\nNameInCache=%s", name));
  Editor& editor = Open();
  int index = kFirstMapSwitch;
  for (const auto& [name, key] : names) {
    // The index is raised before use because the first map switch belongs to the scene's own map.
    editor.Toggle(++index, true);
    ClickAndAnswer(btntsSimpleShiftInMetersSave, "mine");
    EXPECT_TRUE(SavedShifts(key).ReadText("mine")) << name;
  }
}

TEST_F(Shifting, ChangesTheCacheFolderWithoutWritingToDisk) {
  installed_.AddTiles("other", kHomeTiles, kLowestZoom, ".png", 1);
  installed_.AddTiles("picked", kHomeTiles, kLowestZoom, ".png", 2);
  installed_.Write("plugin_tests.ini", "");
  // Taken once all the test's own files exist, the empty ini file among them, so that any later
  // write by the plugin shows as a difference.
  const auto before = installed_.folder().Contents();
  Editor& editor = Open();
  Painted();
  Reach(edtsMapParamsNameInCache);
  EXPECT_EQ(Text(edtsMapParamsNameInCache), "map1");
  // The spaces around the name must be dropped, or the folder would not be found.
  ClickAndAnswer(btntsMapParamsEnterNameInCache, " other ");
  EXPECT_EQ(installed_.dialogs.seen.back(), "kyr_zav_to_gme shift params|Enter NameInCache (for map1)");
  editor.redraws = 0;
  Click(btntsMapParamsApplyNameInCache);
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 1));

  installed_.dialogs.answer = [&](HWND browser) {
    // TRUE tells the folder dialog that the last argument is a path and not an item list.
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(L"C:\\"));
    return IDOK;
  };
  Click(btntsMapParamsBrowse);
  EXPECT_EQ(Text(edtsMapParamsNameInCache), "C:\\");
  Type(edtsMapParamsNameInCache, installed_.Path("cache\\picked"));
  Click(btntsMapParamsApplyNameInCache);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 2));
  // Done comes before the comparison so that anything written on closing is noticed too.
  editor->Done();
  EXPECT_TRUE(installed_.folder().Contents() == before);
}

TEST_F(Shifting, ListsAndChangesVersions) {
  installed_.AddMap(1, "VersionInCache=1\nVersion=a");
  installed_.AddTiles("map1\\va", kHomeTiles, kLowestZoom, ".png", 1);
  installed_.AddTiles("map1\\vb", kHomeTiles, kLowestZoom, ".png", 2);
  // This version has a tile only outside the view, so the refreshed list must leave it out.
  installed_.AddTiles("map1\\vfar", {0, 0, 1, 1});
  Editor& editor = Open();
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 1));
  editor.redraws = 0;
  // The version differs from the current one only in case, which counts as no change, so no redraw
  // may follow.
  ClickAndAnswer(btntsMapParamsEnterVersion, "A");
  Click(btntsMapParamsApplyVersion);
  EXPECT_EQ(editor.redraws, 0);

  Click(btntsMapParamsRefreshVersions);
  HWND versions = Item(cbtsMapParamsAvailableVersions);
  const auto index_of = [&](const wchar_t* text) {
    return SendMessageW(versions, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(text));
  };
  EXPECT_EQ(index_of(L"b"), index_of(L"a") + 1);
  EXPECT_EQ(index_of(L"far"), CB_ERR);
  // CB_SETCURSEL sends no notification. Opening and closing the list around it gives the window
  // the messages that come with a user's choice.
  SendMessageW(versions, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(versions, CB_SETCURSEL, index_of(L"b"), 0);
  SendMessageW(versions, CB_SHOWDROPDOWN, FALSE, 0);
  Click(btntsMapParamsApplyVersion);
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {}, 2));

  Click(btntsMapParamsClearVersion);
  Click(btntsMapParamsApplyVersion);
  // Without a version the tiles come straight from the map's folder, where the scene's plain home
  // tiles are.
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
}

// Uses nothing but keys, so the tab order is tested as well: a control out of its place would send
// the digits or the Enter elsewhere.
TEST_F(Shifting, WorksByKeyboardInAnyMessageLoop) {
  SetActiveWindow(window_.get());
  Open();
  Press(VK_LEFT);
  Press(VK_TAB);
  Press(VK_SPACE);
  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(GetFocus(), Item(setsSimpleShiftInMetersX));
  for (const WPARAM key : {'7', '6', '3'}) Press(key);
  Press(VK_UP);
  Press(VK_TAB);
  Press(VK_DOWN);
  Press(VK_DOWN);
  Press(VK_TAB);
  Press(VK_RETURN);
  // Up makes 763 into 764, and two presses of Down make 0 into -2. The picture moves by 10 pixels
  // across, while 2 m are far less than a pixel.
  EXPECT_EQ(Text(setsSimpleShiftInMetersX) + ' ' + Text(setsSimpleShiftInMetersY), "764 -2");
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles, {10, 0}));
}

TEST_F(Shifting, TheWindowFollowsItsSwitchAndKeepsItsPlace) {
  const auto position = [&] {
    RECT bounds;
    GetWindowRect(window_.ShiftWindow(), &bounds);
    return TPoint{bounds.left, bounds.top};
  };
  Start().echo = true;
  Editor& editor = Open();
  EXPECT_EQ(position(), (TPoint{80, 200}));
  SetWindowPos(window_.ShiftWindow(), nullptr, 33, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Done has to be the last way, as the object is finished after it. The other three must leave it
  // able to open the window again.
  const std::function<void()> ways_to_close[] = {[&] { editor.Toggle(kShiftWindowSwitch, true); },
                                                 [&] { SendMessageW(window_.ShiftWindow(), WM_CLOSE, 0, 0); },
                                                 [&] { editor.Init(window_.get()); }, [&] { editor->Done(); }};
  for (const auto& close : ways_to_close) {
    // The window is made anew for each way after the first and must come back where the last one
    // stood, not at its first place.
    if (!window_.ShiftWindow()) editor.Toggle(kShiftWindowSwitch, false);
    EXPECT_TRUE(editor.switches[kShiftWindowSwitch]);
    EXPECT_EQ(position(), (TPoint{33, 44}));
    close();
    EXPECT_FALSE(window_.ShiftWindow());
    EXPECT_FALSE(editor.switches[kShiftWindowSwitch]);
  }
}

// The editor lets go of the object from inside the prompt, while the click's handler is still
// running in the DLL. The DLL must refuse to be unloaded until that handler has returned.
TEST_F(Shifting, TheObjectMayGoWhileAPromptIsOpen) {
  Editor& editor = Open();
  installed_.dialogs.answer = [&](HWND box) {
    SetText(GetDlgItem(box, kInputText), "late");
    editor.ReleasePlugin();
    EXPECT_EQ(installed_.Call("DllCanUnloadNow"), S_FALSE);
    return IDOK;
  };
  Click(btntsSimpleShiftInMetersSave);
  EXPECT_FALSE(window_.ShiftWindow());
  EXPECT_TRUE(editor.switches[kShiftWindowSwitch]) << "a dying object is not handed to the editor";
  // The prompt was answered with OK, but its object was gone by then, so the name must not be
  // saved.
  EXPECT_THAT(SavedShifts("map1").TextValueNames(), testing::IsEmpty());
  EXPECT_EQ(installed_.Call("DllCanUnloadNow"), S_OK);
}

}  // namespace
}  // namespace zav::test
