// This module, its host, and libraries loaded at run time.
#pragma once

#include <memory>
#include <string>

// The calling convention of calls between modules.
#ifdef _WIN32
#define ZAV_STDCALL __stdcall
#else
#define ZAV_STDCALL
#endif

namespace zav::platform {

// Full paths of the module that holds this code and of the process's executable.
std::string ModuleFileName();
std::string HostFileName();

// A loaded library, freed on destruction.
class Library {
 public:
  // Returns null when the file is missing or does not load; no dialog is shown.
  static std::unique_ptr<Library> Load(const std::string& full_path);
  // Takes a library of that name that is loaded already, else looks in this module's folder, the host's and the
  // system's, and never in the working folder.
  static std::unique_ptr<Library> LoadByName(const std::string& file_name);

  explicit Library(void* handle) : handle_(handle) {}
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Sets `function` to the export of that name, or to null and returns false.
  template <class Function>
  bool Bind(Function*& function, const char* name) const {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }

 private:
  using AnyFunction = void (*)();
  AnyFunction Find(const char* name) const;

  void* handle_;
};

}  // namespace zav::platform
