#include "plugin/support/filled_caches.h"

#include "plugin/state/global_state.h"
#include "plugin/support/scene.h"

namespace zav::test {

void FillCaches(const Installation& installed, TRect tiles, const std::function<std::string(TPoint)>& bytes_of) {
  TGlobalState state(installed.Path("filler.dll"), "filler.exe");
  state.LoadMaps();
  const IMapTypeSet& maps = *state.GetMainMapsList().GetMapsSet();
  for (int x = tiles.Left; x < tiles.Right; ++x) {
    for (int y = tiles.Top; y < tiles.Bottom; ++y) {
      const Ref<IBinaryData> data = TBinaryData::Create(bytes_of({x, y}));
      for (const TGUID& guid : maps.GetIterator()) {
        const TMapType& map = *maps.GetMapTypeByGUID(guid);
        Assert(map.GetTileStorage()->SaveTile({x, y}, kLowestZoom - 1, map.GetVersionConfig()->GetVersion(), 45000,
                                              map.GetContentType(), data, 0));
      }
    }
  }
}

void FillCaches(const Installation& installed) {
  FillCaches(installed, kHomeTiles, [](TPoint tile) { return EncodeTile(tile, ".png"); });
}

}  // namespace zav::test
