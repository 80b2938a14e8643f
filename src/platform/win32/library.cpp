#include "platform/library.h"

#include <windows.h>

#include "platform/status.h"
#include "platform/win32/module_handle.h"
#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

constexpr DWORD kLongestPath = 32768;

std::string FileNameOf(HMODULE module) {
  std::wstring name(kLongestPath, L'\0');
  name.resize(GetModuleFileNameW(module, name.data(), kLongestPath));
  if (name.empty()) throw SystemError(Status::Last(), "Module");
  return FromWide(name);
}

std::string FolderOf(const std::string& file) { return file.substr(0, file.find_last_of("\\/") + 1); }

}  // namespace

HMODULE ThisModule() {
  static const wchar_t kInThisModule = 0;
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     &kInThisModule, &module);
  return module;
}

std::string ModuleFileName() { return FileNameOf(ThisModule()); }
std::string HostFileName() { return FileNameOf(nullptr); }

std::unique_ptr<Library> Library::Load(const std::string& full_path) {
  const std::wstring name = ToWide(full_path);
  DWORD old_mode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old_mode);
  HMODULE handle = LoadLibraryExW(name.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  SetThreadErrorMode(old_mode, nullptr);
  return handle ? std::make_unique<Library>(handle) : nullptr;
}

std::unique_ptr<Library> Library::LoadByName(const std::string& file_name) {
  if (HMODULE loaded = nullptr; GetModuleHandleExW(0, ToWide(file_name).c_str(), &loaded))
    return std::make_unique<Library>(loaded);
  for (const std::string& neighbour : {ModuleFileName(), HostFileName()}) {
    if (auto library = Load(FolderOf(neighbour) + file_name)) return library;
  }
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  return length > 0 && length < MAX_PATH ? Load(FromWide({system, length}) + '\\' + file_name) : nullptr;
}

Library::~Library() { FreeLibrary(static_cast<HMODULE>(handle_)); }

Library::AnyFunction Library::Find(const char* name) const {
  return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace zav::platform
