// Libraries that the user wants loaded before anything else, so that later loads by name find them.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/config_data_provider.h"
#include "platform/library.h"

namespace zav {

using PreloadedLibraries = std::vector<std::unique_ptr<platform::Library>>;

// Loads the file that each value of `section` names; a nil section names none. A relative name is looked for in
// `folders`, in turn, and never in the working folder. What is missing or does not load is skipped.
PreloadedLibraries PreloadLibraries(const Ref<IConfigDataProvider>& section, std::span<const std::string> folders);

}  // namespace zav
