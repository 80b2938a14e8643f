// Caches of the types that a test cannot write by hand.
#pragma once

#include <functional>

#include "plugin/support/installation.h"

namespace zav::test {

// Berkeley DB without and with versions, SQLite and MBTiles.
inline constexpr int kDatabaseCacheTypes[] = {6, 61, 71, 72};

// Saves `tiles` into every installed map, through the storages that are linked into the test program.
void FillCaches(const Installation& installed, TRect tiles, const std::function<std::string(TPoint)>& bytes_of);
// The same for the home tiles.
void FillCaches(const Installation& installed);

}  // namespace zav::test
