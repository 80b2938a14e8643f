/*
 * Looks for an elevation from finer to coarser tiles, keeping decoded tiles in a list ordered by
 * use. `lock_` guards that list and the queries to the cache library, while the availability is
 * atomic and read without it. A new path empties the list before the library is given it.
 */
#include "terrain/terrain_provider_by_dll.h"

#include "geometry/coord_converter_factory.h"

namespace zav {

TTerrainProviderByDLL::TTerrainProviderByDLL(const std::string& library_name, Ref<IPathConfig> cache_path)
    : cache_path_(std::move(cache_path)),
      grid_(MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(4326)),
      cache_(library_name, CacheLibrary::Use::kTerrain, [this](bool available) { SetCacheAvailable(available); }),
      on_path_change_(cache_path_->GetChangeNotifier(), [this] { FollowPath(); }) {
  // The subscription reports only later changes, so the initial path is applied here.
  FollowPath();
}

void TTerrainProviderByDLL::FollowPath() {
  const std::string path = cache_path_->GetPath();
  bool accepted = false;
  {
    WriteLock lock(lock_);
    tiles_.clear();
    accepted = cache_.SetPath(path);
  }
  // Outside the locked block, so this notification does not run listeners with `lock_` held.
  SetCacheAvailable(accepted);
}

void TTerrainProviderByDLL::SetCacheAvailable(bool available) {
  cache_available_ = available;
  state_notifier_->Notify(nullptr);
}

float TTerrainProviderByDLL::GetPointElevation(TDoublePoint lon_lat, Zoom zoom) {
  WriteLock lock(lock_);
  // Zoom 13 becomes 12 and goes on to 10, 8 and so down to 2; zooms 0 and 1 start at 2.
  // Availability is checked at each level because it can change meanwhile.
  for (int level = std::max(zoom & ~1, 2); level >= 2 && GetAvailable(); level -= 2) {
    const TPoint tile = PointFromDoublePoint(grid_->LonLat2TilePosFloat(lon_lat, level), TPointRoundingMode::kFloor);
    const auto& decoder = Fetch(tile, level).decoder;
    const float elevation = decoder ? decoder->GetElevation(lon_lat) : kNoElevation;
    // Rounded first, so a value such as -32767.8 also counts as no elevation and the next coarser
    // tile is tried.
    if (std::nearbyint(elevation) != kNoElevation) return elevation;
  }
  return kNoElevation;
}

// The caller holds `lock_` and uses the result before the next Fetch, which may drop the tile it
// refers to.
const TTerrainProviderByDLL::TTerrainTile& TTerrainProviderByDLL::Fetch(TPoint tile, Zoom zoom) {
  constexpr size_t kCapacity = 500;
  const auto known =
      std::ranges::find_if(tiles_, [&](const TTerrainTile& t) { return t.tile == tile && t.zoom == zoom; });
  if (known != tiles_.end()) {
    // Splicing relinks the node without copying the decoder, and leaves the longest unused tile at
    // the back.
    tiles_.splice(tiles_.begin(), tiles_, known);
    return tiles_.front();
  }
  TTerrainTile loaded{tile, zoom, std::nullopt};
  // A tile the cache lacks is stored too, without a decoder, so it is not queried each time. If
  // Decode raises, nothing is stored and the next call tries again.
  if (const auto answer = cache_.QueryTerrainTile(tile, zoom); answer && answer->data)
    loaded.decoder = decoder_.Decode(answer->data);
  if (tiles_.size() > kCapacity) tiles_.pop_back();
  return tiles_.emplace_front(std::move(loaded));
}

}  // namespace zav
