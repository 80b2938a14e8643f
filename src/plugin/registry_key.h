// An open key of the registry, and the keys that the plug-in owns.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace zav {

// Under HKEY_CURRENT_USER.
inline constexpr char kMakerKey[] = "SOFTWARE\\kyr";
inline constexpr char kUserKey[] = "SOFTWARE\\kyr\\kyr_zav_to_gme";

// Nothing here raises. On a key that could not be opened, every operation fails.
class RegistryKey {
 public:
  static RegistryKey Open(HKEY root, const std::string& path, REGSAM access);
  static RegistryKey Create(HKEY root, const std::string& path, REGSAM access);
  static LSTATUS DeleteTree(HKEY root, const std::string& path);

  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // False for a key that exists and could not be opened.
  bool IsMissing() const { return status_ == ERROR_FILE_NOT_FOUND; }
  // The key is open and has neither values nor subkeys.
  bool IsEmpty() const;

  // Only REG_SZ values count as texts. Names of 256 characters or more are left out.
  std::vector<std::string> TextValueNames() const;
  // Nothing for a text of more than 4096 characters, its terminator included.
  std::optional<std::string> ReadText(const std::string& name) const;
  bool WriteText(const std::string& name, const std::string& text) const;
  LSTATUS DeleteValue(const std::string& name) const;

 private:
  RegistryKey(HKEY key, LSTATUS status) : key_(status == ERROR_SUCCESS ? key : nullptr), status_(status) {}

  HKEY key_ = nullptr;
  LSTATUS status_ = ERROR_INVALID_HANDLE;
};

}  // namespace zav
