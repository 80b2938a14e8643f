// Registration with regsvr32, creation through COM, and unloading.

#include <windows.h>
// After windows.h.
#include <sddl.h>

#include "platform/win32/handle.h"
#include "platform/win32/wide.h"
#include "plugin/registry_key.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

using platform::ToWide;

// The prefix "CLSID\" has six characters, which is why substr(6) further down yields the bare
// GUID.
const std::string kClass = "CLSID\\{D69B10E8-467E-481B-B0B0-2C1B424E11A0}";
const std::string kLibrary = "{38D19E30-423E-4DEB-B356-8EA69AEC78C2}";
// Stands for a key that belongs to the host: unregistering must leave it in place.
const std::string kHostsInterface = "Interface\\{B90DE889-E06F-4B93-9DA5-4DE85F8D563A}";
const std::string kHostKey = "SOFTWARE\\" HOST_VENDOR "\\GPSMapEdit\\ViewPlugins";
// Serves twice: as a ProgID below HKEY_CLASSES_ROOT and as the name of a value in the host's key.
const std::string kNameAtHost = "kyr_zav_to_gme.kyr_zav_sat";

// An absent text reads as "(none)", which keeps it apart from one that is present but empty.
std::string Read(HKEY root, const std::string& key, const std::string& name = "") {
  return RegistryKey::Open(root, key, KEY_READ).ReadText(name).value_or("(none)");
}

bool Exists(HKEY root, const std::string& key) { return !RegistryKey::Open(root, key, KEY_READ).IsMissing(); }

// Plants an entry of somebody else; finding "kept" later proves that it was not touched.
void Put(HKEY root, const std::string& key, const std::string& name) {
  EXPECT_TRUE(RegistryKey::Create(root, key, KEY_WRITE).WriteText(name, "kept"));
}

class ComServer : public Scene {
 protected:
  DWORD Regsvr32(const std::string& options) {
    // With /s regsvr32 shows no message box, on which the endless wait below would hang.
    // CreateProcessW may write to its command line, so it needs a buffer of its own.
    std::wstring command = ToWide("regsvr32 /s " + options + " \"" + installed_.Path("kyr_zav_to_gme.dll") + '"');
    STARTUPINFOW startup{};
    PROCESS_INFORMATION started{};
    // If the process cannot be started, this value is returned, and not 0, which means success.
    DWORD code = ~0U;
    CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    const platform::Handle process(started.hProcess), thread(started.hThread);
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &code);
    return code;
  }
};

TEST_F(ComServer, RegistersDrawsUnloadsAndUnregisters) {
  Put(HKEY_LOCAL_MACHINE, kHostKey, "another plug-in");
  Put(HKEY_CLASSES_ROOT, kHostsInterface, "");
  ASSERT_EQ(Regsvr32(""), 0U);
  // Each key with its default value. The same list serves after unregistering, when none of the
  // keys may exist.
  const std::pair<std::string, std::string> entries[] = {
      {kClass, "kyr_zav_sat"},
      {kClass + "\\InprocServer32", installed_.Path("kyr_zav_to_gme.dll")},
      {kClass + "\\ProgID", "kyr_zav_to_gme_2.kyr_zav_sat"},
      {kClass + "\\Version", "1.0"},
      {kClass + "\\TypeLib", kLibrary},
      {"kyr_zav_to_gme_2.kyr_zav_sat", "kyr_zav_sat"},
      {"kyr_zav_to_gme_2.kyr_zav_sat\\Clsid", kClass.substr(6)},
      {kNameAtHost, "kyr_zav_sat"},
      {"TypeLib\\" + kLibrary + "\\1.0", "kyr_zav_to_gme_2 Library"}};
  for (const auto& [key, text] : entries) EXPECT_EQ(Read(HKEY_CLASSES_ROOT, key), text) << key;
  EXPECT_EQ(Read(HKEY_CLASSES_ROOT, kClass + "\\InprocServer32", "ThreadingModel"), "Apartment");

  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  CLSID clsid{};
  // Follows the way from the host's key to the class: the value's text is a ProgID, and that leads
  // to the CLSID.
  EXPECT_EQ(CLSIDFromProgID(ToWide(Read(HKEY_LOCAL_MACHINE, kHostKey, kNameAtHost)).c_str(), &clsid), S_OK);
  ComPtr<IViewPlugin> plugin;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IViewPlugin::kId, &plugin), S_OK);
  // The editor takes over the only reference, so resetting it later releases the plug-in.
  Editor& editor = editor_.emplace(std::move(plugin));
  editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize);
  EXPECT_EQ(editor.Init(), S_OK);
  EXPECT_EQ(editor.Toggle(kFirstMapSwitch, true), S_OK);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
  EXPECT_EQ(editor->Done(), S_OK);
  // Done has been called but the object still exists, so the DLL has to stay. The zero delay makes
  // COM unload at once whatever it may.
  CoFreeUnusedLibrariesEx(0, 0);
  EXPECT_TRUE(GetModuleHandleW(L"kyr_zav_to_gme.dll"));
  editor_.reset();
  CoFreeUnusedLibrariesEx(0, 0);
  // This must be checked before CoUninitialize, which unloads the DLLs itself and would hide a
  // leaked reference.
  EXPECT_FALSE(GetModuleHandleW(L"kyr_zav_to_gme.dll"));
  CoUninitialize();

  // The settings lie several keys deep, and unregistering has to remove them as a tree while the
  // neighbour's key stays.
  Put(HKEY_CURRENT_USER, "SOFTWARE\\kyr\\kyr_zav_to_gme\\shifts\\map1", "a shift");
  Put(HKEY_CURRENT_USER, "SOFTWARE\\kyr\\another program", "");
  EXPECT_EQ(Regsvr32("/u"), 0U);
  for (const auto& [key, text] : entries) EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, key)) << key;
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "SOFTWARE\\kyr\\kyr_zav_to_gme"));
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kHostKey, kNameAtHost), "(none)");
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kHostKey, "another plug-in"), "kept");
  EXPECT_EQ(Read(HKEY_CLASSES_ROOT, kHostsInterface), "kept");
  // Success here also proves that the neighbour's key was still there to delete.
  EXPECT_EQ(RegistryKey::DeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\kyr\\another program"), ERROR_SUCCESS);

  RegistryKey::DeleteTree(HKEY_CLASSES_ROOT, kHostsInterface);
  RegistryKey::DeleteTree(HKEY_LOCAL_MACHINE, kHostKey);
  EXPECT_EQ(installed_.Call("DllUnregisterServer"), S_OK) << "with nothing to remove";
  // With the neighbour gone the shared parent is empty, and the second unregistering removes it
  // too.
  EXPECT_FALSE(Exists(HKEY_CURRENT_USER, "SOFTWARE\\kyr"));
}

TEST_F(ComServer, FailsWhenTheEditorsKeyIsDenied) {
  ASSERT_EQ(installed_.Call("DllRegisterServer"), S_OK);
  HKEY key = nullptr;
  // The key is opened before its rights are cut, because an open handle keeps the access it was
  // granted. Without it the test could not give the rights back.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToWide(kHostKey).c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const auto set_rights = [&](const wchar_t* rights) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor, nullptr);
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    // The conversion allocates the descriptor, and its caller must free it with LocalFree.
    LocalFree(descriptor);
  };
  // Everyone may read the key and nobody may write to it; KA below grants full access again.
  set_rights(L"D:(A;;KR;;;WD)");
  EXPECT_EQ(installed_.Call("DllRegisterServer"), E_FAIL);
  EXPECT_EQ(installed_.Call("DllUnregisterServer"), E_FAIL);
  set_rights(L"D:(A;;KA;;;WD)");
  RegCloseKey(key);
  EXPECT_EQ(installed_.Call("DllUnregisterServer"), S_OK);
  EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, kHostKey, kNameAtHost), "(none)");
}

TEST_F(ComServer, StaysLoadedForAnObjectAFactoryOrALock) {
  const auto can_unload = [&] { return installed_.Call("DllCanUnloadNow"); };
  EXPECT_EQ(can_unload(), S_OK);
  ComPtr<IClassFactory> factory = installed_.Factory();
  EXPECT_EQ(can_unload(), S_FALSE);
  ComPtr<IUnknown> object;
  // Neither failed creation may leave an object counted, or the DLL could not unload further down.
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IStream, &object), E_NOINTERFACE);
  EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  factory->LockServer(TRUE);
  factory.Reset();
  // The factory is gone, so the lock alone holds the DLL.
  EXPECT_EQ(can_unload(), S_FALSE);
  // Another factory object undoes the lock, so locks count for the whole DLL and not for one
  // factory.
  installed_.Factory()->LockServer(FALSE);
  EXPECT_EQ(can_unload(), S_OK);

  // Unlocks that no lock matched undo nothing later.
  installed_.Factory()->LockServer(FALSE);
  installed_.Factory()->LockServer(FALSE);
  Start();
  EXPECT_EQ(can_unload(), S_FALSE);
  editor_.reset();
  EXPECT_EQ(can_unload(), S_OK);
  // Had the two spare unlocks sunk the count to -2, this single lock would not bring it above
  // zero.
  installed_.Factory()->LockServer(TRUE);
  EXPECT_EQ(can_unload(), S_FALSE);
  installed_.Factory()->LockServer(FALSE);
  EXPECT_EQ(can_unload(), S_OK);
}

TEST_F(ComServer, HoldsItsTypeLibraryAndVersion) {
  const std::wstring dll = ToWide(installed_.Path("kyr_zav_to_gme.dll"));
  ComPtr<ITypeLib> library;
  // REGKIND_NONE loads the library without registering it, so the test leaves the registry as it
  // was.
  ASSERT_EQ(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, &library), S_OK);
  ComPtr<ITypeInfo> coclass;
  ComPtr<ITypeInfo> implemented;
  HREFTYPE reference = 0;
  ASSERT_EQ(library->GetTypeInfoOfGuid(kPluginClass, &coclass), S_OK);
  ASSERT_EQ(coclass->GetRefTypeOfImplType(0, &reference), S_OK);
  ASSERT_EQ(coclass->GetRefTypeInfo(reference, &implemented), S_OK);
  TYPEATTR* type = nullptr;
  ASSERT_EQ(implemented->GetTypeAttr(&type), S_OK);
  EXPECT_TRUE(type->guid == IViewPlugin::kId);
  // The size is in bytes: 20 entries make 80 where a pointer takes four.
  EXPECT_EQ(type->cbSizeVft, 20 * sizeof(void*));
  // The attributes belong to the type info and must go back to the same one, after their last use.
  implemented->ReleaseTypeAttr(type);

  // Loads the DLL as a module; GetModuleHandleW finds only what is already loaded.
  installed_.Factory();
  EXPECT_TRUE(FindResourceW(GetModuleHandleW(dll.c_str()), MAKEINTRESOURCEW(1), RT_VERSION));
}

}  // namespace
}  // namespace zav::test
