// Files for a test to work on.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zav::test {

// A new folder, removed with all that it holds.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The full path of `name`; without a name, that of the folder with a trailing "\".
  std::string Path(std::string_view name = {}) const { return root_ + std::string(name); }
  // Makes missing folders. Returns the file's full path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  // The bytes of every file below the folder by relative name; a folder is its name and "\", with no bytes.
  std::map<std::string, std::string> Contents() const;

 private:
  std::string root_;
};

}  // namespace zav::test
