// File names found in a cache, and version texts.
#include <cstdlib>

#include "core/io/binary_data.h"
#include "storage/naming/tile_file_name.h"
#include "storage/versions/map_version_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  const std::string_view text = AsText({data, size});
  for (int scheme = 0; scheme <= static_cast<int>(NameScheme::kMobAt); ++scheme) {
    const auto names = MakeRef<TTileFileNameGeneratorBase>(static_cast<NameScheme>(scheme), true);
    names->GetTileFileNameByStoreString({}, 0, text);
    const auto parsed = names->GetTilePoint(text);
    // A tile that lies on the map is found again under the name that it is given.
    if (!parsed || (parsed->tile.X | parsed->tile.Y) >> parsed->zoom != 0) continue;
    const auto name = names->GetTileFileNameByStoreString(parsed->tile, parsed->zoom, parsed->version);
    if (name && names->GetTilePoint(*name) != parsed) std::abort();
  }
  MakeRef<TMapVersionFactoryGE>()->CreateByStoreString(text, false);
  return 0;
}
