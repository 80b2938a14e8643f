// The registry side of the class factory.

#include <algorithm>

#include "core/exception.h"
#include "platform/library.h"
#include "platform/win32/wide.h"
#include "plugin/com/class_factory.h"
#include "plugin/registry_key.h"

namespace zav {
namespace {

constexpr GUID kTypeLibrary{0x38D19E30, 0x423E, 0x4DEB, {0xB3, 0x56, 0x8E, 0xA6, 0x9A, 0xEC, 0x78, 0xC2}};
constexpr char kDescription[] = "kyr_zav_sat";
constexpr char kProgId[] = "kyr_zav_to_gme_2.kyr_zav_sat";
// The editor knows the class by this name, so it is a ProgID too.
constexpr char kNameAtHost[] = "kyr_zav_to_gme.kyr_zav_sat";
constexpr char kHostKey[] = "SOFTWARE\\" HOST_VENDOR "\\GPSMapEdit\\ViewPlugins";

// A GUID prints as 38 characters with its braces and hyphens, so 39 leaves room for exactly that
// and the terminating null.
std::string TextOf(const GUID& guid) {
  wchar_t text[39];
  StringFromGUID2(guid, text, std::size(text));
  return platform::FromWide(text);
}

std::string ClassKey() { return "CLSID\\" + TextOf(kPluginClass); }

// A volume without short names leaves the long one.
std::string ServerFileName() {
  // Only a path with a space is shortened; any other goes into the registry as it is.
  std::string name = platform::ModuleFileName();
  if (name.find(' ') == std::string::npos) return name;
  wchar_t short_name[MAX_PATH];
  const DWORD length = GetShortPathNameW(platform::ToWide(name).c_str(), short_name, MAX_PATH);
  // Zero means failure. When the buffer is too small, the call returns the size it needs,
  // terminator included: a short path needing 300 against MAX_PATH's 260 returns 300, and the long
  // name is kept.
  return length > 0 && length < MAX_PATH ? platform::FromWide(short_name) : name;
}

void Require(bool succeeded) {
  if (!succeeded) throw Exception("The registry refused a change");
}

// A key or value that was never there counts as removed, so unregistering twice succeeds.
bool IsGone(LSTATUS status) { return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND; }

// An empty `name` writes the key's default value, which is where COM looks for the server path and
// the CLSID.
void Write(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
  Require(RegistryKey::Create(root, key, KEY_SET_VALUE).WriteText(name, text));
}

void Register() {
  const std::wstring module = platform::ToWide(platform::ModuleFileName());
  ComPtr<ITypeLib> library;
  // REGKIND_NONE only loads the library out of the module's own resources; the next call does the
  // registering.
  Require(SUCCEEDED(LoadTypeLibEx(module.c_str(), REGKIND_NONE, &library)));
  Require(SUCCEEDED(RegisterTypeLib(library.Get(), const_cast<wchar_t*>(module.c_str()), nullptr)));

  const std::string key = ClassKey();
  Write(HKEY_CLASSES_ROOT, key, "", kDescription);
  Write(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "", ServerFileName());
  Write(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel", "Apartment");
  // Both names lead to the same CLSID, so either one creates the same class.
  for (const std::string prog_id : {kProgId, kNameAtHost}) {
    Write(HKEY_CLASSES_ROOT, prog_id, "", kDescription);
    Write(HKEY_CLASSES_ROOT, prog_id + "\\Clsid", "", TextOf(kPluginClass));
  }
  Write(HKEY_CLASSES_ROOT, key + "\\ProgID", "", kProgId);
  Write(HKEY_CLASSES_ROOT, key + "\\Version", "", "1.0");
  Write(HKEY_CLASSES_ROOT, key + "\\TypeLib", "", TextOf(kTypeLibrary));
  Write(HKEY_LOCAL_MACHINE, kHostKey, kNameAtHost, kNameAtHost);
}

bool RemoveTypeLibrary() {
  // UnRegisterTypeLib reports an error for a library that is not registered, so its absence is
  // settled first. The "1.0" here and the 1, 0 below must both match the library's version.
  if (RegistryKey::Open(HKEY_CLASSES_ROOT, "TypeLib\\" + TextOf(kTypeLibrary) + "\\1.0", KEY_READ).IsMissing()) {
    return true;
  }
  return SUCCEEDED(UnRegisterTypeLib(kTypeLibrary, 1, 0, LOCALE_NEUTRAL, SYS_WIN32));
}

bool RemoveUserKeys() {
  if (!IsGone(RegistryKey::DeleteTree(HKEY_CURRENT_USER, kUserKey))) return false;
  // The parent key goes only once nothing else is left in it; otherwise it stays, and that counts
  // as success.
  return !RegistryKey::Open(HKEY_CURRENT_USER, kMakerKey, KEY_READ).IsEmpty() ||
         IsGone(RegistryKey::DeleteTree(HKEY_CURRENT_USER, kMakerKey));
}

bool RemoveHostEntry() {
  const RegistryKey key = RegistryKey::Open(HKEY_LOCAL_MACHINE, kHostKey, KEY_SET_VALUE);
  return key.IsMissing() || IsGone(key.DeleteValue(kNameAtHost));
}

// Every step is tried, so that one refusal leaves as little behind as it can.
void Unregister() {
  // The array's initializers run in order without short-circuiting, unlike a chain of &&, so a
  // false from one does not skip the rest.
  const bool steps[] = {IsGone(RegistryKey::DeleteTree(HKEY_CLASSES_ROOT, kProgId)),
                        IsGone(RegistryKey::DeleteTree(HKEY_CLASSES_ROOT, kNameAtHost)),
                        IsGone(RegistryKey::DeleteTree(HKEY_CLASSES_ROOT, ClassKey())),
                        RemoveTypeLibrary(),
                        RemoveUserKeys(),
                        RemoveHostEntry()};
  Require(std::ranges::count(steps, false) == 0);
}

}  // namespace

void Tkyr_zav_sat_factory::UpdateRegistry(bool add) { add ? Register() : Unregister(); }

}  // namespace zav
