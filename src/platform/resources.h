// Data linked into this module.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace zav::platform {

// The RCDATA resource of that name, valid while the module is loaded. The native build has none.
std::optional<ByteSpan> FindDataResource(const std::string& name);

}  // namespace zav::platform
