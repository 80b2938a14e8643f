#include "platform/resources.h"

#include <windows.h>

#include "platform/win32/module_handle.h"
#include "platform/win32/wide.h"

namespace zav::platform {

std::optional<ByteSpan> FindDataResource(const std::string& name) {
  const HMODULE self = ThisModule();
  const HRSRC found = FindResourceW(self, ToWide(name).c_str(), reinterpret_cast<LPCWSTR>(RT_RCDATA));
  const void* bytes = found ? LockResource(LoadResource(self, found)) : nullptr;
  if (!bytes) return std::nullopt;
  return ByteSpan(static_cast<const uint8_t*>(bytes), SizeofResource(self, found));
}

}  // namespace zav::platform
