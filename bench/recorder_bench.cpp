#include "gps/gps_stack.h"
#include "support/bars.h"

namespace zav {
namespace {

// Adds blocks of points to a track that starts with `kPoints` of them; with none, each block to a new track.
template <int kPoints>
void BM_AddPoints(benchmark::State& state) {
  const auto recorder = test::MakeRecorder("unused.ini");
  const Ref<IGPSPosition> fixes[] = {
      TGPSPositionFactory::BuildPosition({.PositionLat = 60, .PositionOK = true, .AllowCalcStats = true}, nullptr),
      TGPSPositionFactory::BuildPosition({.PositionLat = 60.001, .PositionOK = true, .AllowCalcStats = true}, nullptr)};
  for (int i = 0; i < kPoints; ++i) recorder->AddPoint(fixes[0]);
  bench::KeepFreedMemory();
  std::vector<Ref<IEnumGPSTrackPoint>> kept;  // Holds cleared blocks, so that neither side reuses its own.
  for ([[maybe_unused]] auto _ : state) {
    kept.push_back(recorder->LastPoints(1));
    if (kPoints == 0) recorder->ClearTrack();
    for (size_t i = 0; i < kTrackBlockSize; ++i) recorder->AddPoint(fixes[i % 2]);
  }
}

RATIO("a point added to a track of a million / to a new one", BM_AddPoints<1'000'000>, BM_AddPoints<0>, 1.25);

}  // namespace
}  // namespace zav
