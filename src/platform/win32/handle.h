// An owned kernel handle.
#pragma once

#include <windows.h>

#include <memory>

namespace zav::platform {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

using Handle = std::unique_ptr<void, HandleCloser>;

// Takes what a creating call returned. Both of the system's ways to say "failed" give an empty Handle.
inline Handle Own(HANDLE handle) { return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

}  // namespace zav::platform
