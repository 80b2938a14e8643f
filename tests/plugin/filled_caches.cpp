/*
 * Loads the installed maps through the plug-in's own TGlobalState and saves the same PNG of each
 * home tile into every map's storage, so that the caches are written by the plug-in's code.
 */
#include "plugin/filled_caches.h"

#include "plugin/state/global_state.h"
#include "plugin/support/scene.h"

namespace zav::test {

void FillCaches(const Installation& installed) {
  TGlobalState state(installed.Path("filler.dll"), "filler.exe");
  state.LoadMaps();
  const IMapTypeSet& maps = *state.GetMainMapsList().GetMapsSet();
  for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
    for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
      const Ref<IBinaryData> data = TBinaryData::Create(EncodeTile({x, y}, ".png"));
      for (const TGUID& guid : maps.GetIterator()) {
        const TMapType& map = *maps.GetMapTypeByGUID(guid);
        // The storage takes a zoom one lower than kLowestZoom.
        EXPECT_TRUE(map.GetTileStorage()->SaveTile({x, y}, kLowestZoom - 1, map.GetVersionConfig()->GetVersion(), 45000,
                                                   map.GetContentType(), data, 0));
      }
    }
  }
}

}  // namespace zav::test
