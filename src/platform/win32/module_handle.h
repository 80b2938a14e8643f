// The handle of the module that holds this code: the DLL in the product, the executable in a test.
#pragma once

#include <windows.h>

namespace zav::platform {

HMODULE ThisModule();

}  // namespace zav::platform
