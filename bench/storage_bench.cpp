/*
 * Times reading tiles from a file-system cache, against bare file reads and against a cache with a
 * hundred times the tiles. A cache is filled once, and its list of tiles and file names then
 * serves both the storage reads and the bare ones.
 */
#include "content/content_type_info.h"
#include "core/io/files.h"
#include "geometry/coord_converter_factory.h"
#include "storage/file/tile_storage_file_system.h"
#include "support/bars.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

constexpr Zoom kZoom = 12;
constexpr int kTilesRead = 1000;
constexpr int kColumnHeight = 250;

// A cache of which a thousand tiles, spread evenly, are read in turn. Only those have the size of real tiles.
class Cache {
 public:
  explicit Cache(int tile_count) {
    const std::string bytes(16000, 'x');
    for (int i = 0; i < tile_count; ++i) {
      const TPoint tile{i / kColumnHeight, i % kColumnHeight};
      const std::string name = storage->GetTileFileName(tile, kZoom, nullptr, false);
      // The folder is ensured once a column, at its first tile: index 250 is {1, 0}, index 251 is
      // {1, 1}.
      if (tile.Y == 0) ForceFileFolder(name);
      const auto file = CreateFileForWrite(name);
      // Of 100,000 tiles each hundredth is filled, of 1,000 each one, so both lists hold 1,000
      // entries. The count must be at least kTilesRead, or the divisor is 0.
      if (i % (tile_count / kTilesRead) != 0) continue;
      file->Write(AsBytes(bytes));
      tiles.emplace_back(tile, name);
    }
  }

  // Declared before the storage, whose initializer takes its path, and so destroyed after it.
  const test::TempFolder folder;
  const Ref<ITileStorage> storage = MakeRef<TTileStorageFileSystem>(
      StorageSetup{MakeRef<TMapVersionFactorySimpleString>(),
                   MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(3785),
                   MakeRef<TContentTypeInfoBitmap>("image/jpeg", ".jpg", nullptr, nullptr),
                   MakeRef<TTileFileNameGeneratorBase>(NameScheme::kZAV, false), folder.Path()},
      0);
  std::vector<std::pair<TPoint, std::string>> tiles;
};

template <int kTileCount>
const Cache& CacheOf() {
  // Built on the first call and kept, so repeated runs of a benchmark do not write the files
  // again.
  static const Cache cache(kTileCount);
  return cache;
}

template <int kTileCount>
void BM_ReadTile(benchmark::State& state) {
  const Cache& cache = CacheOf<kTileCount>();
  size_t next = 0;
  for (auto _ : state) {
    const TPoint tile = cache.tiles[next++ % kTilesRead].first;
    Assert(cache.storage->GetTileInfo(tile, kZoom, nullptr, kWantsEverything)->GetSize() > 0);
  }
}

void BM_BareRead(benchmark::State& state) {
  const Cache& cache = CacheOf<1000>();
  std::vector<uint8_t> buffer(16000);
  size_t next = 0;
  for (auto _ : state) Assert(OpenFileForRead(cache.tiles[next++ % kTilesRead].second)->ReadAt(0, buffer) > 0);
}

RATIO("tile read / bare open, read and close", BM_ReadTile<1000>, BM_BareRead, 1.5);
RATIO("tile read among 100,000 / among 1,000", BM_ReadTile<100'000>, BM_ReadTile<1000>, 1.2);

}  // namespace
}  // namespace zav
