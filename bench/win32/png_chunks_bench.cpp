// The first draw of a PNG tile of 16 MiB that is mostly one chunk, through the built DLL, by the kind of that chunk,
// against one whose chunk is of a kind that no decoder knows. Drawn with empty caches, among ordinary neighbours.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "plugin/support/hostile_tiles.h"
#include "plugin/support/installation.h"
#include "plugin/support/one_tile_stage.h"
#include "support/bars.h"
#include "support/png_chunk.h"

namespace zav::test {
namespace {

using namespace std::string_literals;

constexpr TPoint kTile{kHomeTile.X + 1, kHomeTile.Y + 1};
constexpr size_t kTileBytes = kFilledPngBytes;

// A sound colour profile of 8 MB, the most that the decoder takes, of a header and no tags: a few KiB packed.
std::string LargestProfile() {
  constexpr uint32_t kSize = 8000000;
  std::string profile(kSize, '\0');
  profile.replace(0, 4, BigEndian32(kSize));
  profile.replace(8, 4, "\x02\x10\0\0"s);  // Version 2.1.
  profile.replace(12, 12, "mntrRGB XYZ ");
  profile.replace(36, 4, "acsp");
  profile.replace(68, 12, BigEndian32(63190) + BigEndian32(65536) + BigEndian32(54061));  // D50.
  return "Profile\0\0"s + Zipped(profile);
}

std::string Filled(std::string_view type, std::string_view start, std::string_view before = "") {
  return PngFilledByAChunk(kTile, type, start, before);
}

constexpr size_t kKnownChunks = 20;

// The chunks that the decoder knows, each as it starts when it is sound, then the one that it does not know.
const std::pair<const char*, std::string>& Chunk(size_t index) {
  static const auto chunks = [] {
    auto known = ChunksThatChangeNoPixel(LargestProfile());
    known.emplace_back("juNK", "");
    Assert(known.size() == kKnownChunks + 1, "The count of known chunks is not the list's");
    return known;
  }();
  return chunks[index];
}

constexpr size_t kUnknownChunk = kKnownChunks;
// The same beside a gamma, which makes the colour-space chunks count, so that the decoder gets this profile.
constexpr size_t kProfileBesideAGamma = kUnknownChunk + 1;
constexpr size_t kUnknownBesideAGamma = kUnknownChunk + 2;
constexpr size_t kEmptyColourKeys = kUnknownChunk + 3;

// 16 MiB of empty colour keys, which the decoder gets: it ignores all but the first, one at a time.
std::string WithEmptyColourKeys() {
  std::string tile = EncodeTile(kTile, ".png");
  const std::string key = PngChunk("tRNS", "");
  std::string keys;
  while (keys.size() + key.size() <= kTileBytes - tile.size()) keys += key;
  return tile.insert(8 + 25, keys);
}

std::string TileWith(size_t chunk) {
  if (chunk <= kUnknownChunk) return Filled(Chunk(chunk).first, Chunk(chunk).second);
  if (chunk == kEmptyColourKeys) return WithEmptyColourKeys();
  const std::string gamma = PngChunk("gAMA", BigEndian32(45455));  // The screen's, which changes no pixel.
  return chunk == kProfileBesideAGamma ? Filled("iCCP", LargestProfile(), gamma) : Filled("juNK", "", gamma);
}

template <size_t kChunk>
void BM_FirstDraw(benchmark::State& state) {
  OneTileStage stage(kTile, "", ".png", TileWith(kChunk));
  TimeFirstDraws(state, stage);
  Assert(stage.canvas.At({128, 128}) == TilePixel(kTile, {128, 128}), "The tile was not drawn");
}

// The decoder gets none of these, so that each costs what an unknown one does, which it does not get either.
template <size_t... kChunks>
bool AddRatios(std::index_sequence<kChunks...> /*chunks*/) {
  const auto add = [](const char* type, bench::Benchmark subject) {
    const std::string title = std::string("first draw of a 16 MiB PNG tile filled by a chunk ") + type + " / by juNK";
    return bench::AddRatio(title.c_str(), subject, BM_FirstDraw<kUnknownChunk>, bench::Per::kIteration, 1.1);
  };
  return (add(Chunk(kChunks).first, BM_FirstDraw<kChunks>) && ...);
}

[[maybe_unused]] const bool added = AddRatios(std::make_index_sequence<kKnownChunks>());

// What is let through at most, shown beside the bars. Each costs what it did before any chunk was left out.
template <size_t kChunk, size_t kBaseline>
double RatioOfFirstDraws() {
  return bench::BestSeconds(BM_FirstDraw<kChunk>) / bench::BestSeconds(BM_FirstDraw<kBaseline>);
}

// The decoder reads and ignores them one at a time.
SHOWN("first draw of a 16 MiB PNG tile of 1.4 million empty colour keys / of a chunk juNK",
      (RatioOfFirstDraws<kEmptyColourKeys, kUnknownChunk>));
// Beside a gamma, a profile is kept, as it can void the gamma or stand for the standard colour space's; the decoder
// unpacks this one of a few KiB to 8 MB, and it is copied once more.
SHOWN("first draw of a 16 MiB PNG tile with a gamma and a colour profile of 8 MB / with a gamma and juNK",
      (RatioOfFirstDraws<kProfileBesideAGamma, kUnknownBesideAGamma>));

}  // namespace
}  // namespace zav::test
