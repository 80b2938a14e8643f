// A height is read from its place in the file, so the size of the grid must not matter.
#include <random>

#include "core/text/format.h"
#include "support/bars.h"
#include "support/temp_folder.h"
#include "terrain/terrain_provider_list.h"

namespace zav {
namespace {

constexpr char kGuid[] = "{AAAAAAAA-0000-0000-0000-000000000000}";

class Grid {
 public:
  explicit Grid(int side) {
    // Two bytes a sample, all 1, so that a height is 0x101 in either byte order. A side of 3601
    // makes 25,934,402 bytes.
    folder_.Write("N55E037.hgt", std::string(size_t{2} * side * side, '\1'));
    folder_.Write("ZAVTerrain.ini",
                  Format("[Grid]\nGUID=%s\nEnabled=1\nSamplesCount=%d\nLinesCount=%d\nSuffix=.hgt\nFolder=%s", kGuid,
                         side, side, folder_.Path()));
    const auto base = MakeRef<TPathConfig>("", folder_.Path());
    const auto list =
        MakeRef<TTerrainProviderListSimple>(MakeRef<TProjConverterFactory>(), MakeRef<TGlobalCacheConfig>(base), base);
    provider_ = list->Get(StringToGUID(kGuid))->GetProvider();
  }

  // Longitude comes first. The parts keep each point inside the one cell that has a file, off its
  // edges.
  void LookUp() { Assert(provider_->GetPointElevation({37 + part_(random_), 55 + part_(random_)}, 0) == 0x101); }

 private:
  // Members are destroyed in reverse order, so the provider goes before the folder it reads from.
  const test::TempFolder folder_;
  Ref<ITerrainProvider> provider_;
  std::minstd_rand random_;
  std::uniform_real_distribution<> part_{0.01, 0.99};
};

template <int kSide>
void BM_LookUp(benchmark::State& state) {
  // Built once for each side, as the library may call this function several times.
  static Grid grid(kSide);
  for (auto _ : state) grid.LookUp();
}

double GrowthAfterLookUps() {
  Grid grid(3601);
  // Taken once the grid stands, so only what the look-ups themselves add is counted.
  const double before = bench::ResidentMiB();
  for (int i = 0; i < 20'000; ++i) grid.LookUp();
  return bench::ResidentMiB() - before;
}

FIGURE("MiB of growth after look-ups all over a grid of 25 MiB", GrowthAfterLookUps, 1);
RATIO("height look-up among 3601 / among 1201 samples a line", BM_LookUp<3601>, BM_LookUp<1201>, 1.2);

}  // namespace
}  // namespace zav
