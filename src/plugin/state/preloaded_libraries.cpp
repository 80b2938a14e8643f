#include "plugin/state/preloaded_libraries.h"

#include "core/io/files.h"
#include "core/io/path.h"

namespace zav {
namespace {

std::unique_ptr<platform::Library> LoadFirstFound(const std::string& name, std::span<const std::string> folders) {
  for (const std::string& folder : folders) {
    const std::string path = CombinePath(folder, name);
    if (FileExists(path)) return platform::Library::Load(path);
  }
  return nullptr;
}

}  // namespace

PreloadedLibraries PreloadLibraries(const Ref<IConfigDataProvider>& section, std::span<const std::string> folders) {
  PreloadedLibraries libraries;
  if (!section) return libraries;
  const Ref<IStringListStatic> keys = section->ReadValuesList();
  for (const std::string& key : *keys) {
    if (auto library = LoadFirstFound(section->ReadString(key, ""), folders)) libraries.push_back(std::move(library));
  }
  return libraries;
}

}  // namespace zav
