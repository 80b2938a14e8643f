// The icons of map packages.
#pragma once

#include <string>

#include "maps/package/zmp_services.h"

namespace zav {

// Nil for a file that is missing or cannot be decoded. In a ".bmp" file, opaque magenta stands for transparent.
Ref<IBitmap32Static> LoadZmpIcon(const ZmpServices& services, const IConfigDataProvider& package,
                                 const std::string& file_name);

// A grey square with the first two digits of `map_number`.
Ref<IBitmap32Static> CreateDefaultIcon(IBitmap32StaticFactory& bitmaps, int map_number);

}  // namespace zav
