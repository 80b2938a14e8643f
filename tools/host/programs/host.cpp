// Has the registered plug-in draw a view, draws vector lines over it, and saves the picture. It can also open the
// plug-in's shift window by its switch, fill it in as a user would, and picture it.

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <algorithm>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "host/canvas.h"
#include "host/dialog_watcher.h"
#include "host/editor.h"
#include "host/programs/command_line.h"
#include "platform/library.h"
#include "platform/win32/wide.h"

namespace zav::host {
namespace {

constexpr char kUsage[] = R"(usage: host [--shift-window=SHIFT.png] MAPS LAT,LON ZOOM PICTURE.png [MAP [LINES]]
  SHIFT  a picture of the three pages of the shift window, with a shift applied and two shifts saved
  MAPS   a folder of map packages, with the cache folders ("cache", "cache_db", ...) beside it
  ZOOM   12 to 20
  MAP    the name of the map to draw; when empty or left out, the first one
  LINES  a text file of vector lines, each a row of LAT,LON points between blanks
The registered DLL must lie beside this program: it reads the "host.ini" that is written there.)";
constexpr std::string_view kShiftWindowOption = "--shift-window=";

constexpr TPoint kPictureSize{1000, 640};
// Also serves as the sign of an untouched picture: Run takes a canvas that is still all paper to
// mean that no tile was drawn.
constexpr uint32_t kPaper = 0xF2EFE6;
constexpr uint32_t kInk = 0xE0102A;

// The text has latitude first and the point has longitude first, so "55.5,37.25" becomes {37.25,
// 55.5}. For a text without a comma front and back are the same part, and the check of the count
// refuses it.
TDoublePoint ParsePlace(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ',');
  const std::optional<double> lat = TryStrToDoubleDot(parts.front());
  const std::optional<double> lon = TryStrToDoubleDot(parts.back());
  if (parts.size() != 2 || !lat || !lon) throw Exception("Not a LAT,LON pair: " + std::string(text));
  return {*lon, *lat};
}

void WriteSettings(const std::string& maps) {
  // Checked first, so that a mistyped folder does not end up in the settings.
  if (!DirectoryExists(maps)) throw Exception("There is no folder " + maps);
  constexpr std::pair<const char*, const char*> kCacheRoots[] = {{"ZAVC", "cache"},
                                                                 {"GMVC", "cache_old"},
                                                                 {"ESC", "cache_ES"},
                                                                 {"GMTiles", "cache_gmt"},
                                                                 {"GECache", "cache_GE"},
                                                                 {"GCCache", "cache_GC"},
                                                                 {"BDBCache", "cache_db"},
                                                                 {"BDBVerCache", "cache_dbv"},
                                                                 {"SQLiteCache", "cache_SQLite3"},
                                                                 {"MBtilesCache", "cache_MBtiles"},
                                                                 {"MobAtCache", "cache_mobat"}};
  std::string text = "\xEF\xBB\xBF[PATHtoMAPS]\r\nPrimaryPath=" + maps + "\r\n[PATHtoCACHE]\r\n";
  for (const auto& [key, folder] : kCacheRoots) {
    // The inner parentheses matter: '=' joins a std::string there, whereas key + '=' would move
    // the char pointer. For BDBCache the entry leads from the maps folder one level up and into
    // cache_db.
    text += key + ('=' + CombinePath(maps, std::string("..\\") + folder)) + "\r\n";
  }
  // The file takes the program's own path with .ini as its extension. Run writes it before it
  // creates the plug-in.
  WriteFile(ChangeFileExt(platform::HostFileName(), ".ini"), text);
}

ComPtr<IViewPlugin> CreatePlugin() {
  ComPtr<IViewPlugin> plugin;
  // Loads the plug-in into this process through its COM registration, so it has the same address
  // space and thread as the editor.
  if (FAILED(CoCreateInstance(kPluginClass, nullptr, CLSCTX_INPROC_SERVER, IViewPlugin::kId, &plugin))) {
    throw Exception("The plug-in is not registered");
  }
  return plugin;
}

int FindMapSwitch(const Editor& editor, const std::string& name) {
  std::string names;
  // Indexes below kFirstMapSwitch belong to other switches, such as those of the zooms. An empty
  // name accepts the first map, and the names passed over are collected for the error message.
  for (int index = kFirstMapSwitch; index < editor.SwitchCount(); ++index) {
    if (name.empty() || SameText(editor.SwitchName(index), name)) return index;
    names += "\n  " + editor.SwitchName(index);
  }
  throw Exception("There is no map \"" + name + "\". The maps are:" + names);
}

void Start(Editor& editor) {
  // Watches during Init alone, pressing OK in whatever dialogs come up. Their texts are printed
  // before the result is checked, so the plug-in's own explanation precedes the general failure.
  const DialogWatcher dialogs;
  const HRESULT result = editor.Init();
  for (const std::string& message : dialogs.seen) std::fprintf(stderr, "%s\n", message.c_str());
  if (FAILED(result)) throw Exception("The plug-in did not start");
}

void DrawLines(const Canvas& canvas, const View& view, const std::string& file_name) {
  for (const std::string& row : SplitLines(TBinaryDataByMemStream::CreateFromFile(file_name)->Text())) {
    std::vector<TDoublePoint> points;
    for (const std::string_view place : Split(Trim(row), ' ')) points.push_back(ParsePlace(place));
    canvas.DrawLine(view, points, kInk, 2);
  }
}

// DrawLine takes longitudes and latitudes, so the ends are laid out in pixels and converted back.
// The arms thus reach 20 pixels from the centre at any zoom.
void DrawCross(const Canvas& canvas, const View& view, TDoublePoint place) {
  const TDoublePoint centre = view.ToScreen(place);
  for (const TDoublePoint arm : {TDoublePoint{20, 0}, TDoublePoint{0, 20}}) {
    const TDoublePoint ends[] = {view.ToLonLat({centre.X - arm.X, centre.Y - arm.Y}),
                                 view.ToLonLat({centre.X + arm.X, centre.Y + arm.Y})};
    canvas.DrawLine(view, ends, kInk, 2);
  }
}

// The shift window's controls, found as a user finds them: by their kind, their text and their place.
class ShiftWindow {
 public:
  explicit ShiftWindow(HWND form) : form_(form) {
    if (!form_) throw Exception("The shift window did not open");
  }

  HWND form() const { return form_; }

  void Click(const wchar_t* text) const {
    // Looks among the direct children of the form, whether visible or not.
    HWND button = FindWindowExW(form_, nullptr, L"BUTTON", text);
    if (!button) throw Exception("The shift window has no button " + platform::FromWide(text));
    // SendMessageW returns after the click has been handled. A dialog that the click opens is
    // therefore answered by the watcher within this call.
    SendMessageW(button, BM_CLICK, 0, 0);
  }

  // Into the edit that is `index`-th from the top of the page shown.
  void Type(size_t index, const wchar_t* text) const {
    std::vector<std::pair<LONG, HWND>> edits;
    // FindWindowExW goes by stacking order, which need not be the order on the page. Hidden edits
    // are left out and the rest are sorted by their top edge, so an index means a place on the
    // page shown.
    for (HWND edit = nullptr; (edit = FindWindowExW(form_, edit, L"EDIT", nullptr));) {
      RECT bounds{};
      GetWindowRect(edit, &bounds);
      if (IsWindowVisible(edit)) edits.emplace_back(bounds.top, edit);
    }
    std::ranges::sort(edits);
    if (index >= edits.size()) throw Exception("The shift window has no such edit");
    SetWindowTextW(edits[index].second, text);
  }

  // With the keyboard's focus on the tabs, as when the window opens.
  void ShowPage(int page) const {
    HWND tabs = FindWindowExW(form_, nullptr, WC_TABCONTROLW, nullptr);
    SetFocus(tabs);
    // Unlike TCM_SETCURSEL, this message makes the tab control notify its parent of the change, as
    // a user's action does.
    SendMessageW(tabs, TCM_SETCURFOCUS, page, 0);
  }

  void SelectFirstSaved() const {
    SendMessageW(FindWindowExW(form_, nullptr, L"LISTBOX", nullptr), LB_SETCURSEL, 0, 0);
  }

 private:
  HWND form_;
};

// Opens the shift window by its switch, as the editor does, fills it in as a user would, and pictures its three pages
// side by side. The shifts saved for the picture are deleted again.
void PictureShiftWindow(Editor& editor, const std::string& file_name) {
  constexpr const wchar_t* kNames[] = {L"North shore", L"Town centre"};
  constexpr int kPages = 3;
  constexpr int kMargin = 10;
  // The earlier watcher in Start is gone by now, so this one installs its own hook. It must
  // outlive the clicks below, which open dialogs.
  DialogWatcher dialogs;
  const wchar_t* name = L"";
  dialogs.answer = [&](HWND box) {
    // Holds name by reference, so the value set before a click on Save is the one typed into the
    // dialog.
    SetWindowTextW(FindWindowExW(box, nullptr, L"EDIT", nullptr), name);
    return IDOK;
  };
  if (FAILED(editor.Toggle(kShiftWindowSwitch, true))) throw Exception("The shift window did not open");
  const ShiftWindow window(FindWindowW(nullptr, L"kyr_zav_to_gme shift"));
  window.ShowPage(0);
  // The first page must be shown before this, since Type looks at visible edits alone.
  window.Click(L"Enabled");
  window.Click(L"With lat cosinus");
  window.Type(0, L"12");
  window.Type(1, L"-7");
  window.Click(L"Apply");
  for (const wchar_t* saved : kNames) {
    name = saved;
    window.Click(L"Save");
  }

  RECT bounds{};
  GetWindowRect(window.form(), &bounds);
  const TPoint size{bounds.right - bounds.left, bounds.bottom - bounds.top};
  // Leaves a margin around each page. A window 400 wide gives 3 * 410 + 10 = 1240 pixels, and the
  // third page covers 830 to 1230.
  const Canvas canvas({kPages * (size.X + kMargin) + kMargin, size.Y + 2 * kMargin}, 0xFFFFFF);
  for (int page = 0; page < kPages; ++page) {
    window.ShowPage(page);
    // Typed after the page is shown and before it is copied, so that the picture includes it.
    if (page == kPages - 1) window.Type(1, L"2024");
    canvas.CopyWindow(window.form(), {kMargin + page * (size.X + kMargin), kMargin});
  }
  // The saved shifts go again, as they came.
  window.ShowPage(1);
  // Deleting the first item moves the next one up, so index 0 serves for both rounds.
  for (size_t left = std::size(kNames); left > 0; --left) {
    window.SelectFirstSaved();
    window.Click(L"Delete item");
  }
  editor.Toggle(kShiftWindowSwitch, false);
  for (const std::string& message : dialogs.seen) {
    // Entries begin with the caption and a bar. The prompts for a name are expected and stay out
    // of the output, while other messages are printed.
    if (!message.starts_with("kyr_zav_to_gme shift save|")) std::fprintf(stderr, "%s\n", message.c_str());
  }
  canvas.Save(file_name);
}

void Run(const std::vector<std::string>& all_arguments) {
  std::vector<std::string> arguments = all_arguments;
  std::string shift_picture;
  // The option is recognised in first place alone. Once it is erased, the other arguments have
  // fixed positions.
  if (!arguments.empty() && arguments.front().starts_with(kShiftWindowOption)) {
    shift_picture = arguments.front().substr(kShiftWindowOption.size());
    arguments.erase(arguments.begin());
  }
  // Missing arguments and an unreadable zoom both become 0 here, so the next check answers them
  // with the usage text. It finds a zoom too high when its switch would fall among those of the
  // maps.
  const int zoom = arguments.size() >= 4 ? TryStrToInt(arguments[2]).value_or(0) : 0;
  if (zoom < kLowestZoom || SwitchOfZoom(zoom) >= kFirstMapSwitch || arguments.size() > 6) throw Exception(kUsage);
  const TDoublePoint place = ParsePlace(arguments[1]);
  // The folder is made absolute, so the settings do not depend on the current directory of whoever
  // reads them.
  WriteSettings(ExpandFileName(arguments[0]));

  Editor editor(CreatePlugin());
  Start(editor);
  editor.view = View::Around(place, zoom, kPictureSize);
  editor.Toggle(SwitchOfZoom(zoom), true);
  // Map switches are looked up after Start, by asking the plug-in for its count and names. An
  // omitted map name becomes the empty one, which picks the first map.
  editor.Toggle(FindMapSwitch(editor, arguments.size() > 4 ? arguments[4] : ""), true);

  const Canvas canvas(kPictureSize, kPaper);
  // The map is drawn before the shift window is opened, so the shift applied there does not move
  // this picture.
  if (FAILED(editor.Draw(canvas.dc()))) throw Exception("The plug-in cannot draw this map");
  if (!shift_picture.empty()) PictureShiftWindow(editor, ExpandFileName(shift_picture));
  // Called here because the editor's destructor releases the plug-in without it.
  editor->Done();
  // The plug-in drew through GDI, and the next step reads the pixels directly.
  GdiFlush();
  // Has to come before the lines or the cross, whose ink would hide that the plug-in drew nothing.
  if (std::ranges::all_of(canvas.Pixels(), [](uint32_t pixel) { return pixel == kPaper; })) {
    throw Exception("The cache has no tile for this place and zoom");
  }
  arguments.size() > 5 ? DrawLines(canvas, editor.view, arguments[5]) : DrawCross(canvas, editor.view, place);
  canvas.Save(ExpandFileName(arguments[3]));
}

}  // namespace
}  // namespace zav::host

int wmain(int count, wchar_t** words) {
  CoInitialize(nullptr);
  // Run owns the editor, so the plug-in is released, also after an exception, before COM is shut
  // down. RunProgram turns exceptions derived from std::exception into exit code 1.
  const int code = zav::host::RunProgram(count, words, zav::host::Run);
  CoUninitialize();
  return code;
}
