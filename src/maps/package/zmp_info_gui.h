// The menu part of a map package.
#pragma once

#include "config/languages/string_by_language.h"
#include "maps/config/snapshots.h"

namespace zav {

struct ZmpServices;

// The sort index is -1 when the package gives none.
using TZmpInfoGUI = MenuSnapshot<Ref<IStringByLanguage>>;
using IZmpInfoGUI = TZmpInfoGUI;

// `map_number` stands in for a missing name and a missing icon. A broken icon counts as missing.
Ref<IZmpInfoGUI> ReadZmpInfoGUI(const ZmpServices& services, const IConfigDataProvider& package,
                                const IConfigDataProvider& params, int map_number);

}  // namespace zav
