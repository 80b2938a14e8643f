// Database caches against the bare calls of their libraries, and what they hold while a view moves over many files.
#include <db.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "storage/berkeley/berkeley_records.h"
#include "storage/caches/tile_stamp.h"
#include "storage/storage_fixture.h"
#include "support/bars.h"

namespace zav {
namespace {

constexpr int kSide = 16;
constexpr int kTiles = kSide * kSide;
constexpr int kFiles = 1000;
constexpr int kTilesOfBlock = 3;
constexpr Zoom kZoom = 18;

TPoint Tile(int index) { return {index % kSide, index / kSide % kSide}; }

// Each file holds a block of 256 by 256 tiles.
TPoint TileOfBlocks(int index) { return {index / kTilesOfBlock * 256, index % kTilesOfBlock}; }

// Filled, and then opened anew for reading. It borrows the storage tests' fixture, which as a test needs a body.
class Cache : public test::StorageFixture {
 public:
  using StorageFixture::Open;

  Cache(int code, int count, TPoint (*place)(int)) {
    settings_.CacheTypeCode = code;
    settings_.UseMemCache = false;
    Open();
    const auto bytes = TBinaryData::Create(std::string(16000, 'x'));
    for (int i = 0; i < count; ++i) Assert(storage_->SaveTile(place(i), kZoom, nullptr, 0, ContentType(), bytes, 0));
    Open();
  }

  std::string FileOf(TPoint tile) const { return storage_->GetTileFileName(tile, kZoom, nullptr, false); }
  void ReadTile(TPoint tile) const {
    Assert(storage_->GetTileInfo(tile, kZoom, nullptr, kWantsEverything)->GetSize() > 0);
  }
  void LookAtTile(TPoint tile) const {
    Assert(storage_->GetTileInfo(tile, kZoom, nullptr, kStampWants)->GetInfoType() == TTileInfoType::kExists);
  }
  void LookAtHole(TPoint tile) const {
    Assert(storage_->GetTileInfo(tile, kZoom, nullptr, kStampWants)->GetInfoType() == TTileInfoType::kNotExists);
  }

 private:
  void TestBody() override {}
};

template <int kCode, int kCount = kTiles, TPoint (*Place)(int) = Tile>
Cache& CacheOf() {
  static Cache cache(kCode, kCount, Place);
  return cache;
}

void TimeWarmReads(benchmark::State& state, const auto& read) {
  int next = 0;
  while (next < kTiles) read(Tile(next++));
  for (auto _ : state) read(Tile(next++));
}

template <int kCode>
void BM_ReadTile(benchmark::State& state) {
  const Cache& cache = CacheOf<kCode>();
  TimeWarmReads(state, [&](TPoint tile) { cache.ReadTile(tile); });
}

// What a repaint asks of each tile in view, of stand-ins too.
template <int kCode>
void BM_LookAtTile(benchmark::State& state) {
  const Cache& cache = CacheOf<kCode>();
  TimeWarmReads(state, [&](TPoint tile) { cache.LookAtTile(tile); });
}

// A tile that was never stored, in a file that holds others.
template <int kCode>
void BM_LookAtHole(benchmark::State& state) {
  const Cache& cache = CacheOf<kCode>();
  TimeWarmReads(state, [&](TPoint tile) { cache.LookAtHole({tile.X, tile.Y + kSide}); });
}

// A record's bytes, which the library allocates.
using Record = std::unique_ptr<void, decltype(&std::free)>;

Record Get(DB* database, const TBerkeleyDBKey& of, uint32_t& size) {
  std::string bytes = of.Serialize();
  DBT key{};
  key.data = bytes.data();
  key.size = bytes.size();
  DBT value{};
  value.flags = DB_DBT_MALLOC;
  Assert(database->get(database, nullptr, &key, &value, 0) == 0);
  size = value.size;
  return {value.data, std::free};
}

// A versioned file is read twice for a tile: its list of versions, and then the tile in the version chosen.
template <int kCode>
void BM_BareGet(benchmark::State& state) {
  const std::string file = platform::SystemPath(CacheOf<kCode>().FileOf({}));
  DB* database = nullptr;
  Assert(db_create(&database, nullptr, 0) == 0);
  Assert(database->open(database, nullptr, file.c_str(), "", DB_BTREE, DB_RDONLY | DB_NOMMAP | DB_THREAD, 0) == 0);
  uint32_t size = 0;
  std::optional<uint16_t> version_id;
  if (kCode == kCacheTypeBerkeleyDBVersioned) {  // Every tile is stored in one version.
    const Record list = Get(database, TBerkeleyDBVersionedMetaKey({}), size);
    version_id =
        TBerkeleyDBVersionedMetaValue::Parse({static_cast<const char*>(list.get()), size}).items.at(0).version_id;
  }
  TimeWarmReads(state, [&](TPoint tile) {
    if (version_id) Get(database, TBerkeleyDBVersionedMetaKey(tile), size);
    const Record record = Get(database, {tile, version_id}, size);
    benchmark::DoNotOptimize(BerkeleyChecksum({static_cast<const uint8_t*>(record.get()), size}));
  });
  database->close(database, 0);
}

template <int kCode>
void BM_BareSelect(benchmark::State& state) {
  const char* sql = kCode == kCacheTypeSQLite
                        ? "SELECT b FROM t WHERE x=?1 AND y=?2"
                        : "SELECT tile_data FROM tiles WHERE zoom_level=18 AND tile_column=?1 AND tile_row=?2";
  const std::string file = platform::SystemPath(CacheOf<kCode>().FileOf({}));
  sqlite3* database = nullptr;
  sqlite3_stmt* select = nullptr;
  Assert(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
  Assert(sqlite3_prepare_v2(database, sql, -1, &select, nullptr) == SQLITE_OK);
  const auto read = [&](TPoint tile) {
    sqlite3_bind_int(select, 1, tile.X);
    sqlite3_bind_int(select, 2, tile.Y);
    Assert(sqlite3_step(select) == SQLITE_ROW && sqlite3_column_blob(select, 0));
    sqlite3_reset(select);
  };
  TimeWarmReads(state, read);
  sqlite3_finalize(select);
  sqlite3_close(database);
}

RATIO("Berkeley DB tile read / bare get and checksum", BM_ReadTile<kCacheTypeBerkeleyDB>,
      BM_BareGet<kCacheTypeBerkeleyDB>, 1.5);
RATIO("versioned Berkeley DB tile read / bare gets and checksum", BM_ReadTile<kCacheTypeBerkeleyDBVersioned>,
      BM_BareGet<kCacheTypeBerkeleyDBVersioned>, 1.5);
// A look that read the whole record, as a read does, would come to about 1.
RATIO("Berkeley DB look at a tile / tile read", BM_LookAtTile<kCacheTypeBerkeleyDB>, BM_ReadTile<kCacheTypeBerkeleyDB>,
      0.6);
RATIO("versioned Berkeley DB look at a tile / tile read", BM_LookAtTile<kCacheTypeBerkeleyDBVersioned>,
      BM_ReadTile<kCacheTypeBerkeleyDBVersioned>, 0.6);
RATIO("Berkeley DB look at a hole / at a tile", BM_LookAtHole<kCacheTypeBerkeleyDB>,
      BM_LookAtTile<kCacheTypeBerkeleyDB>, 2);
RATIO("SQLite tile read / bare SELECT", BM_ReadTile<kCacheTypeSQLite>, BM_BareSelect<kCacheTypeSQLite>, 1.5);
RATIO("MBTiles tile read / bare SELECT", BM_ReadTile<kCacheTypeMBtiles>, BM_BareSelect<kCacheTypeMBtiles>, 1.5);

double OpenFiles() {
  return static_cast<double>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// The most that `Gauge` rises while tiles are read from one file after another.
template <int kCode, double (*Gauge)()>
double RiseWhilePanning() {
  Cache& cache = CacheOf<kCode, kFiles * kTilesOfBlock, TileOfBlocks>();
  cache.Open();
  const double before = Gauge();
  double most = before;
  for (int i = 0; i < kFiles * kTilesOfBlock; ++i) {
    cache.ReadTile(TileOfBlocks(i));
    most = std::max(most, Gauge());
  }
  cache.Open();
  return most - before;
}

// At most 32 databases are open. A Berkeley DB file that is read is open twice, for the library and for our reads of
// long values; one in write-ahead mode has three files.
#define PANNING(name, code, files)                                                                  \
  FIGURE(name ": files open while panning over 1,000", (RiseWhilePanning<code, OpenFiles>), files); \
  FIGURE(name ": MiB of growth while panning over 1,000 files", (RiseWhilePanning<code, bench::ResidentMiB>), 20)

PANNING("Berkeley DB", kCacheTypeBerkeleyDB, 2 * 32);
PANNING("versioned Berkeley DB", kCacheTypeBerkeleyDBVersioned, 2 * 32);
PANNING("SQLite", kCacheTypeSQLite, 3 * 32);

}  // namespace
}  // namespace zav
