// The built DLL in awkward folders.

#include <windows.h>
// After windows.h.
#include <sddl.h>

#include "core/io/files.h"
#include "platform/win32/wide.h"
#include "plugin/support/filled_caches.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

// Takes from everyone the right to change the folder or anything in it, for as long as it lives.
class ReadOnly {
 public:
  // The paths are listed once, at construction, so files made later are not covered.
  explicit ReadOnly(const TempFolder& folder) : paths_{folder.Path()} {
    for (const auto& [name, bytes] : folder.Contents()) paths_.push_back(folder.Path(name));
    // The string grants Everyone read and execute and nothing more, and what such a list does not
    // grant is refused.
    SetRights(L"D:(A;;FRFX;;;WD)");
  }
  // Full access has to come back before the temporary folder is removed, so this object must be
  // declared after the installation and thus die first.
  ~ReadOnly() { SetRights(L"D:(A;;FA;;;WD)"); }

 private:
  void SetRights(const wchar_t* rights) const {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor, nullptr);
    for (const std::string& path : paths_) {
      EXPECT_TRUE(SetFileSecurityW(platform::ToWide(path).c_str(), DACL_SECURITY_INFORMATION, descriptor)) << path;
    }
    // The conversion allocates the descriptor and leaves it to the caller to free.
    LocalFree(descriptor);
  }

  std::vector<std::string> paths_;
};

// Takes over the plug-in and draws with the switch of one map after another. A map that cannot
// show its tiles from this folder, or a dialog seen on the way, fails the test.
void ExpectEachMapToDraw(Installation& installed, ComPtr<IViewPlugin> plugin, int maps) {
  Editor editor(std::move(plugin));
  editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize);
  EXPECT_EQ(editor.Init(), S_OK);
  const Canvas canvas(kHomeSize);
  for (int map = 0; map < maps; ++map) {
    editor.Toggle(kFirstMapSwitch + map, true);
    EXPECT_EQ(Repaint(editor, canvas), S_OK);
    EXPECT_TRUE(ShowsTiles(canvas, kHomeTiles)) << editor.SwitchName(kFirstMapSwitch + map);
  }
  EXPECT_EQ(editor->Done(), S_OK);
  EXPECT_THAT(installed.dialogs.seen, testing::IsEmpty());
}

int AddMaps(const Installation& installed) {
  installed.AddMap(1);
  for (const int type : kDatabaseCacheTypes) installed.AddMap(type, "CacheType=" + std::to_string(type));
  // The maps have to be installed before this call, which loads them from the folder and fills
  // those it finds.
  FillCaches(installed);
  return 1 + std::size(kDatabaseCacheTypes);
}

TEST(Folders, WithBlanksAndCyrillicLetters) {
  Installation installed("Мои карты\\вид 2");
  const int maps = AddMaps(installed);
  ASSERT_EQ(installed.Call("DllRegisterServer"), S_OK);
  // With the DLL unloaded, COM has to load it from the path that registration wrote.
  installed.Unload();
  CoInitialize(nullptr);
  ComPtr<IViewPlugin> plugin;
  ASSERT_EQ(CoCreateInstance(kPluginClass, nullptr, CLSCTX_INPROC_SERVER, IViewPlugin::kId, &plugin), S_OK);
  ExpectEachMapToDraw(installed, std::move(plugin), maps);
  CoUninitialize();
  EXPECT_EQ(installed.Call("DllUnregisterServer"), S_OK);
}

TEST(Folders, ReadOnly) {
  Installation installed;
  const int maps = AddMaps(installed);
  const ReadOnly read_only(installed.folder());
  ASSERT_FALSE(CreateFileForWrite(installed.Path("probe"), /*raise=*/false)) << "the folder is still writable";
  ExpectEachMapToDraw(installed, installed.CreatePlugin(), maps);
}

// On Windows only "\\" or a drive roots a path, so "/Maps" is the folder beside the DLL.
TEST(Folders, ASlashDoesNotLeadToTheRootOfTheDrive) {
  Installation installed;
  const int maps = AddMaps(installed);
  installed.Write("plugin_tests.ini", "[PATHtoMAPS]\nPrimaryPath=/Maps\n");
  ExpectEachMapToDraw(installed, installed.CreatePlugin(), maps);
}

}  // namespace
}  // namespace zav::test
