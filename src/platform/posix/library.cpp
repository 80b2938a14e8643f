#include "platform/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/file_system.h"

namespace zav::platform {

// Natively all the code is in the executable.
std::string ModuleFileName() { return HostFileName(); }

std::string HostFileName() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length < 0) throw SystemError(Status::Last(), "Executable");
  std::string name(buffer, length);
  std::ranges::replace(name, '/', '\\');
  return name;
}

std::unique_ptr<Library> Library::Load(const std::string& full_path) {
  void* handle = dlopen(SystemPath(full_path).c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle ? std::make_unique<Library>(handle) : nullptr;
}

std::unique_ptr<Library> Library::LoadByName(const std::string& file_name) {
  const std::string module = ModuleFileName();
  return Load(module.substr(0, module.rfind('\\') + 1) + file_name);
}

Library::~Library() { dlclose(handle_); }

Library::AnyFunction Library::Find(const char* name) const {
  return reinterpret_cast<AnyFunction>(dlsym(handle_, name));
}

}  // namespace zav::platform
