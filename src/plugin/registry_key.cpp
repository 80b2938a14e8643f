/*
 * Wraps the registry functions of Win32 in an object that owns one key handle, with names and
 * texts converted to UTF-16 on the way in and back on the way out. Open and Create keep their
 * status beside the handle instead of raising, and a null handle makes the later reads and writes
 * report failure or come back empty.
 */
#include "plugin/registry_key.h"

#include "platform/win32/wide.h"

namespace zav {

using platform::FromWide;
using platform::ToWide;

RegistryKey RegistryKey::Open(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExW(root, ToWide(path).c_str(), 0, access, &key);
  return {key, status};
}

RegistryKey RegistryKey::Create(HKEY root, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  const LSTATUS status =
      RegCreateKeyExW(root, ToWide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
  return {key, status};
}

LSTATUS RegistryKey::DeleteTree(HKEY root, const std::string& path) {
  return RegDeleteTreeW(root, ToWide(path).c_str());
}

RegistryKey::~RegistryKey() {
  if (key_) RegCloseKey(key_);
}

bool RegistryKey::IsEmpty() const {
  DWORD subkeys = 0;
  DWORD values = 0;
  return RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                          nullptr, nullptr) == ERROR_SUCCESS &&
         subkeys == 0 && values == 0;
}

std::vector<std::string> RegistryKey::TextValueNames() const {
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // Set again on each pass, because the call overwrites it with the length of the name that it
    // found.
    DWORD length = std::size(name);
    DWORD type = REG_NONE;
    const LSTATUS status = RegEnumValueW(key_, index, name, &length, nullptr, &type, nullptr, nullptr);
    // A name too long for the buffer is passed over, and the loop still moves on to the next
    // index. Any other failure, the end of the list included, ends it with the names gathered so
    // far.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return names;
    if (type == REG_SZ) names.push_back(FromWide({name, length}));
  }
}

std::optional<std::string> RegistryKey::ReadText(const std::string& name) const {
  std::wstring text(4096, L'\0');
  DWORD size = text.size() * sizeof(wchar_t);
  DWORD type = REG_NONE;
  const LSTATUS status =
      RegQueryValueExW(key_, ToWide(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  // The size is in bytes: 8 of them make 4 characters, and "abc" stored with its zero is then cut
  // to 3 by the next line.
  text.resize(size / sizeof(wchar_t));  // The stored bytes need not end in a zero.
  return FromWide(text.substr(0, text.find(L'\0')));
}

bool RegistryKey::WriteText(const std::string& name, const std::string& text) const {
  const std::wstring wide = ToWide(text);
  // The terminator is stored too, so "abc" takes 8 bytes.
  return RegSetValueExW(key_, ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                        (wide.size() + 1) * sizeof(wchar_t)) == ERROR_SUCCESS;
}

LSTATUS RegistryKey::DeleteValue(const std::string& name) const {
  // For a key that is not open, the status tells why.
  return key_ ? RegDeleteValueW(key_, ToWide(name).c_str()) : status_;
}

}  // namespace zav
