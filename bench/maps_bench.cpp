/*
 * Times loading a set of map packages against a set a tenth as large, and counts how often a
 * repeated tile load returns pixels at a new address.
 */
#include "maps/map_world.h"
#include "support/bars.h"

namespace zav {
namespace {

template <uint32_t kPackages>
void BM_LoadMaps(benchmark::State& state) {
  const test::MapWorld world;
  for (uint32_t number = 1; number <= kPackages; ++number) {
    // Multiplying by an odd number modulo 2^32 keeps different numbers different, so no two
    // packages get the same value here.
    world.AddPackage(Format("group%d\\%d.zmp", number / 10, number), number * 2654435761U,
                     Format("name=Map %d\nNameInCache=m%d\npnum=%d", number, number, number % 7));
  }
  for (auto _ : state) Assert(world.LoadMaps()->GetFullMapsSet()->GetCount() == kPackages);
}

RATIO("loading 300 packages / 30", BM_LoadMaps<300>, BM_LoadMaps<30>, 12);

// A copy would have its pixels at another address.
double CopiesInHundredHits() {
  const test::MapWorld world;
  const Ref<TMapType> map = world.LoadMap("NameInCache=a\nCacheType=43\nExt=.png");
  const auto png = map->GetBitmapSaver()->Save(*world.map_services.bitmaps->BuildEmptyClear({256, 256}, 0xFF336699));
  world.folder.Write(R"(cache_mobat\a\4\5\3.png)", png->Text());
  const auto load = [&] { return map->LoadBitmapTile({5, 3}, 4, nullptr, false, map->GetCacheBitmap()); };

  // Held through the loop: if its pixels were freed, a later copy could land at the same address
  // and go uncounted.
  const Ref<IBitmap32Static> decoded = load();
  int copies = 0;
  for (int hit = 0; hit < 100; ++hit) copies += load()->GetData() != decoded->GetData();
  return copies;
}

FIGURE("pixel copies in 100 hits of the decoded-tile cache", CopiesInHundredHits, 0);

}  // namespace
}  // namespace zav
