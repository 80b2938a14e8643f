/*
 * Times unpacking a zlib tile and reading an INI file, each as a ratio to a baseline. The two
 * inflate benchmarks work on equal packed bytes, while the two INI runs differ only in the number
 * of sections, so their ratio shows how the cost grows.
 */
#include <zlib.h>

#include <random>

#include "archive/compression.h"
#include "config/ini/ini_provider.h"
#include "support/bars.h"

namespace zav {
namespace {

constexpr int kTileSize = 64 * 1024;

Ref<IBinaryData> PackedTile() {
  // The engine keeps its default seed, so each call yields the same tile and both sides of the
  // ratio inflate the same bytes.
  std::minstd_rand random;
  std::string tile(kTileSize, ' ');
  for (char& c : tile) c = static_cast<char>('a' + random() % 8);
  return CompressTileData(AsBytes(tile), kCompressZlib);
}

void BM_Inflate(benchmark::State& state) {
  const auto packed = PackedTile();
  for (auto _ : state) benchmark::DoNotOptimize(DecompressToBinaryData(packed));
}

void BM_BareZlib(benchmark::State& state) {
  const auto packed = PackedTile();
  std::vector<uint8_t> output(kTileSize);
  for (auto _ : state) {
    // uncompress reads the capacity from this variable and overwrites it with the length written,
    // so each pass sets it anew.
    uLongf size = output.size();
    benchmark::DoNotOptimize(uncompress(output.data(), &size, packed->Buffer(), packed->Size()));
  }
}

template <int Sections>
void BM_ReadIni(benchmark::State& state) {
  bench::KeepFreedMemory();
  std::string text;
  for (int index = 0; index < Sections; ++index)
    text += "[Map" + std::to_string(index) + "]\nA=1\nB=2\nC=3\nD=4\nE=5\n";
  for (auto _ : state) {
    const auto root = MakeRef<TConfigDataProviderByIniFile>(IniFile(text));
    const auto names = root->ReadSubItemsList();
    for (const std::string& name : *names) benchmark::DoNotOptimize(root->GetSubItem(name)->ReadInteger("C", 0));
  }
}

RATIO("inflate without a hint / bare zlib", BM_Inflate, BM_BareZlib, 1.15);
RATIO("INI file of 3000 sections / of 300", BM_ReadIni<3000>, BM_ReadIni<300>, 15);

}  // namespace
}  // namespace zav
