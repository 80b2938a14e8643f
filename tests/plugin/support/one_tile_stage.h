// A map whose view is one tile among stored neighbours, drawn through the built DLL from empty caches each time: what
// the benchmarks of costly tiles time.
#pragma once

#include <optional>
#include <string>

#include "plugin/support/installation.h"

namespace zav::test {

class OneTileStage {
 public:
  // The map's package holds `params`; the tile in view holds `bytes`, or an ordinary tile where they are empty.
  OneTileStage(TPoint tile, const std::string& params, const std::string& extension, const std::string& bytes);

  // With empty caches.
  void Restart();
  void Draw() const;

  const TPoint tile;
  Installation installed;
  std::optional<Editor> editor;
  const Canvas canvas{kTileSize};
};

// Times each draw of the stage from empty caches, after one that warms the newly loaded code.
template <class State>
void TimeFirstDraws(State& state, OneTileStage& stage) {
  stage.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    stage.Restart();
    state.ResumeTiming();
    stage.Draw();
  }
}

}  // namespace zav::test
