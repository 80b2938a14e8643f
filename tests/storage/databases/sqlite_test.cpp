#include <sqlite3.h>

#include "core/io/files.h"
#include "platform/thread.h"
#include "storage/caches/tile_stamp.h"
#include "storage/sqlite/tile_storage_sqlite.h"
#include "storage/storage_contract.h"
#include "support/fake_clock.h"
#include "support/faulty_files.h"
#include "support/sqlite_file.h"

namespace zav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr StorageKind Kind(int code, bool is_versioned, uint8_t compression_mode = 0) {
  const bool versions = is_versioned || code == kCacheTypeSQLite;
  return {.code = code,
          .is_versioned = is_versioned,
          .compression_mode = compression_mode,
          .keeps_versions_apart = versions,
          .lists_versions = versions,
          .moves_versions = versions,
          .keeps_dates = code == kCacheTypeSQLite,
          .checks_content_type = false,
          .marker_blocks_tile = true,
          .reports_missing_tiles = false};
}

INSTANTIATE_TEST_SUITE_P(SQLite, StorageContract,
                         testing::Values(Kind(kCacheTypeSQLite, false), Kind(kCacheTypeSQLite, false, 1),
                                         Kind(kCacheTypeMBtiles, false), Kind(kCacheTypeMBtiles, true)));

class SQLite : public StorageFixture {
 protected:
  static constexpr char kBlock[] = "кэш #1%\\z13\\1\\2\\4.9.sqlitedb";
  static constexpr char kMBtiles[] = "кэш #1%\\MBtiles.sqlitedb";

  void Use(int code, bool is_versioned = false) {
    settings_.CacheTypeCode = code;
    settings_.IsVersioned = is_versioned;
    settings_.NameInCache = folder_.Path("кэш #1%");
    settings_.UseMemCache = false;
    Open();
  }

  // Runs `sql` as another program would, and returns the first column.
  std::vector<std::string> Sql(const char* file, const std::string& sql) {
    ForceFileFolder(folder_.Path(file));
    SqliteConnection connection(folder_.Path(file), true);
    std::vector<std::string> column;
    for (SqlRows rows = connection.Query(sql); rows.Next();) column.emplace_back(rows.Text(0));
    return column;
  }

  // Runs a script as another program would, without any bound on its time.
  void Script(const char* file, const std::string& sql) {
    ForceFileFolder(folder_.Path(file));
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(platform::SystemPath(folder_.Path(file)).c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
  }

  std::string ReadOrOlder(const char* version) {
    return Describe(storage_->GetTileInfo(kTile, kZoom, MakeRef<TMapVersionInfo>(version, true), kWantsEverything));
  }
};

TEST_F(SQLite, ReadingAForeignFileChangesNothing) {
  Sql(kMBtiles, "CREATE TABLE tiles (zoom_level, tile_column, tile_row, tile_data, tile_time, tile_size)");
  Sql(kMBtiles, "INSERT INTO tiles VALUES (12, 1234, 2345, 'tile', 86400, 4)");
  Sql(kBlock, "CREATE TABLE t (x, y, s, d, b)");
  Sql(kBlock, "INSERT INTO t VALUES (1234, 2345, 4, 86400, 'tile')");
  const auto before = folder_.Contents();
  for (const int code : {kCacheTypeMBtiles, kCacheTypeSQLite}) {
    Use(code);
    EXPECT_EQ(Read("any") + Read(nullptr, {1, 1}) + Read(nullptr, {-1, 1 << 20}), "tilenothingnothing");
    EXPECT_EQ(Info()->GetLoadDate(), 25570);
    EXPECT_EQ(Info()->GetContentType(), ContentType());
  }
  storage_ = nullptr;
  EXPECT_EQ(folder_.Contents(), before);
}

// Tools that keep each image once write it into `images`, name it from each of its places in `map`, and make `tiles`
// a view over the two: their schema, and an image key from a file that the npm package @mapbox/mbtiles wrote. Another
// tool could do the same with `t`.
TEST_F(SQLite, ReadsTilesThatAViewJoinsToTheirImages) {
  for (const char* sql :
       {"CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT, grid_id TEXT)",
        "CREATE TABLE images (tile_data blob, tile_id text)", "CREATE TABLE metadata (name text, value text)",
        "CREATE UNIQUE INDEX map_index ON map (zoom_level, tile_column, tile_row)",
        "CREATE UNIQUE INDEX images_id ON images (tile_id)",
        "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, map.tile_row AS "
        "tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id",
        "INSERT INTO images VALUES ('tile', '1db2f16cb7b265f179297f6443c9b939')",
        "INSERT INTO map SELECT 12, column1, 2345, '1db2f16cb7b265f179297f6443c9b939', NULL "
        "FROM (VALUES (1234), (1236))",
        "INSERT INTO metadata VALUES ('format', 'jpg')"}) {
    Sql(kMBtiles, sql);
  }
  for (const char* sql :
       {"CREATE TABLE images (id, b)", "CREATE TABLE places (x, y, id)",
        "CREATE VIEW t AS SELECT x, y, length(b) s, 86400 d, b FROM places JOIN images USING (id)",
        "INSERT INTO images VALUES (7, 'tile')", "INSERT INTO places VALUES (1234, 2345, 7), (1236, 2345, 7)"}) {
    Sql(kBlock, sql);
  }
  const auto before = folder_.Contents();
  for (const int code : {kCacheTypeMBtiles, kCacheTypeSQLite}) {
    Use(code);
    EXPECT_EQ(Read() + Read(nullptr, {1235, 2345}) + Read(nullptr, {1236, 2345}), "tilenothingtile") << code;
    std::string picture;
    const TRect rect{1234, 2345, 1237, 2346};
    const auto tiles = storage_->GetTileRectInfo(rect, kZoom, nullptr)->GetEnum(MakeRef<TTileIteratorByRect>(rect));
    while (const auto tile = tiles->Next()) picture += "?.Tm"[static_cast<int>(tile->InfoType)];
    EXPECT_EQ(picture, "T?T") << code;
    EXPECT_THAT(Scan(), ElementsAre("12/1234/2345[]=tile", "12/1236/2345[]=tile")) << code;
  }
  storage_ = nullptr;
  EXPECT_EQ(folder_.Contents(), before);
}

// A view runs whatever SQL its file holds, on the reader's time. A statement that would spend more than reading the
// file could need is stopped, and costs its tiles only: the reads end, and the file stays as it was.
TEST_F(SQLite, AViewThatWouldRunOnIsStopped) {
  const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n) ";
  // Views of a thousand common tables each, each view and table expanded within the next: deeper than any stack.
  std::string nested;
  for (int view = 0; view < 40; ++view) {
    nested += Format("w%d AS WITH c0 AS (SELECT %s)", view,
                     view == 0 ? "1234 x, 2345 y, 4 s, 0 d, 'tile' b" : Format("* FROM w%d", view - 1));
    for (int i = 1; i < 1000; ++i) nested += Format(", c%d AS (SELECT * FROM c%d)", i, i - 1);
    nested += " SELECT * FROM c999; CREATE VIEW ";
  }
  nested += "t AS SELECT * FROM w39";
  const struct {
    const char* what;
    int code;
    std::string view;
    const char* read;  // The tile; then the rectangle and the scan must end.
    const char* logged;
  } kViews[] = {
      {"rows without end", kCacheTypeSQLite, "t AS " + endless + "SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b FROM n",
       "tile", "\t(fillmap)\tStopped after"},
      {"no row ever found", kCacheTypeSQLite,
       "t AS " + endless + "SELECT 1234 x, 2345 y, 4 s, 0 d, 'b' b FROM n WHERE i<0", "nothing",
       "\t(select)\tStopped after"},
      {"metadata without end", kCacheTypeMBtiles, "metadata AS " + endless + "SELECT 'format' name, 'jpg' value FROM n",
       "nothing", "\t(init)\tStopped after"},
      {"a value too large", kCacheTypeSQLite, "t AS SELECT 1234 x, 2345 y, 4 s, 0 d, randomblob(100000000) b",
       "nothing", "\t(select)\tstring or blob too big"},
      {"a table function", kCacheTypeSQLite, "t AS SELECT 1234 x, 2345 y, 4 s, 0 d, name b FROM pragma_database_list",
       "nothing", "\t(init)\tunsafe use of virtual table"},
      // Last, as its views stay.
      {"views within views", kCacheTypeSQLite, nested, "nothing",
       "\t(init)\tThe views and triggers that its tiles reach"},
  };
  Sql(kMBtiles, "CREATE TABLE tiles AS SELECT 12 zoom_level, 1234 tile_column, 2345 tile_row, 'tile' tile_data");
  for (const auto& [what, code, view, read, logged] : kViews) {
    const char* file = code == kCacheTypeSQLite ? kBlock : kMBtiles;
    Script(file, "DROP VIEW IF EXISTS t; CREATE VIEW " + view);
    const std::string before = folder_.Read(file);
    const std::string log = code == kCacheTypeSQLite ? "кэш #1%\\sqlite.log" : "кэш #1%\\mbtiles.log";
    const size_t logged_before = FileExists(folder_.Path(log)) ? folder_.Read(log).size() : 0;
    Use(code);
    EXPECT_TRUE(Read() == read) << what;  // Not printed: it could be a huge value.
    EXPECT_TRUE(storage_->GetTileRectInfo({1234, 2345, 1235, 2346}, kZoom, nullptr)) << what;
    Scan();
    EXPECT_THAT(folder_.Read(log).substr(logged_before), HasSubstr(logged)) << what;
    storage_ = nullptr;
    EXPECT_EQ(folder_.Read(file), before) << what;
  }
}

// A view of little work stops when its steps take long, but not because the machine slept while it ran.
TEST_F(SQLite, AViewWhoseStepsTakeLongIsStopped) {
  struct Moving : FakeClock {
    // The hundredth look falls within the view's one long step.
    int64_t PreciseTicks() override { return precise_ticks += each + (++looks == 100 ? once : 0); }
    int64_t each = 0;
    int64_t once = 0;
    int looks = 0;
  } clock;
  Sql(kBlock, "CREATE TABLE images AS SELECT 'tile' b");
  Sql(kBlock,
      "CREATE VIEW t AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<10000) "
      "SELECT 1234 x, 2345 y, 4 s, 0 d, b FROM n, images WHERE i=10000");
  const struct {
    int64_t each;  // Milliseconds, as the clock counts a thousand a second.
    int64_t once;
    const char* read;
  } kClocks[] = {{100, 0, "nothing"}, {0, 3'600'000, "tile"}};
  for (const auto& [each, once, read] : kClocks) {
    Use(kCacheTypeSQLite);
    clock.each = each;
    clock.once = once;
    clock.looks = 0;
    EXPECT_EQ(Read(), read) << each;
  }
  EXPECT_THAT(folder_.Read("кэш #1%\\sqlite.log"), HasSubstr(")\tStopped after"));
}

// A clock on which time passes only while statements run: a millisecond at each look of the library's.
struct StatementClock : FakeClock {
  int64_t PreciseTicks() override {
    ++looks;
    return ++precise_ticks;
  }
  std::atomic<int64_t> looks{0};
};

// Counts the looks at the file system.
struct CountedFiles : FaultyFiles {
  std::optional<platform::FileInfo> Stat(const std::string& path) override {
    ++looks;
    return FaultyFiles::Stat(path);
  }
  std::atomic<int> looks{0};
};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A view that never finds a row, and takes a while each time, costs a draw well under a second all told, and no more
// until its file changes; a sweep tries it again, without logging it again.
TEST_F(SQLite, AFileWhoseStatementsTakeTooLongIsRefusedUntilItChanges) {
  StatementClock clock;
  Script(kBlock,
         "PRAGMA journal_mode=WAL;"
         "CREATE VIEW t AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<5000) "
         "SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b FROM n WHERE i<0");
  // Another program keeps the file open, so that what it writes stays in the file's log.
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(platform::SystemPath(folder_.Path(kBlock)).c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
  Use(kCacheTypeSQLite);
  const auto draw = [&] {
    std::string read;
    for (int x = 0; x < 40; ++x) read += Read(nullptr, {kTile.X + x, kTile.Y}) == "nothing" ? "" : "?";
    return read;
  };
  const std::string log = "кэш #1%\\sqlite.log";
  EXPECT_EQ(draw(), "");
  EXPECT_LT(clock.precise_ticks, 1000);
  EXPECT_EQ(CountOf(folder_.Read(log), "Stopped after"), 1);

  clock.looks = 0;
  clock.Advance(1000);
  EXPECT_EQ(draw(), "");
  EXPECT_EQ(clock.looks, 0);
  for (int pass = 0; pass < 2; ++pass) time_notifier_->Notify(clock.Advance(180'000));
  EXPECT_EQ(draw(), "");
  EXPECT_GT(clock.looks, 0);
  EXPECT_EQ(CountOf(folder_.Read(log), "Stopped after"), 1);

  const std::string before = folder_.Read(kBlock);
  EXPECT_EQ(sqlite3_exec(writer, "DROP VIEW t; CREATE TABLE t AS SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(folder_.Read(kBlock), before);
  clock.Advance(1000);
  EXPECT_EQ(Read(), "tile");
  storage_ = nullptr;
  sqlite3_close(writer);
}

// Only the views that the tiles' statements reach are expanded, and bounded; no trigger runs on a read.
TEST_F(SQLite, OnlyTheViewsThatTilesReachAreBounded) {
  FakeClock clock;
  const std::string pad = "'" + std::string(3000, 'x') + "'";
  for (int i = 0; i < 4; ++i) {
    Script(kMBtiles, Format("CREATE VIEW unused%d AS SELECT %s AS x", i, pad));
    Script(kBlock, Format("CREATE TABLE other%d (a); CREATE TRIGGER later%d AFTER INSERT ON other%d BEGIN "
                          "SELECT %s; END",
                          i, i, i, pad));
  }
  Script(kMBtiles, "CREATE TABLE tiles AS SELECT 12 zoom_level, 1234 tile_column, 2345 tile_row, 'tile' tile_data");
  // Reached by names of every kind of quoting, beside comments that hold quotes.
  Script(kBlock,
         "CREATE TABLE images AS SELECT 'tile' b;"
         "CREATE VIEW \"far one\" AS SELECT b, " +
             pad +
             " AS p FROM images;"
             "CREATE VIEW [near one] AS SELECT b, " +
             pad +
             " AS p FROM `FAR ONE`;"
             "CREATE VIEW t AS SELECT 1234 x, 2345 y, 4 s, 0 d, b, " +
             pad + " AS p /* it's near */ FROM [Near One] -- that's all");
  const std::string log = "кэш #1%\\sqlite.log";
  for (const int code : {kCacheTypeMBtiles, kCacheTypeSQLite}) {
    Use(code);
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(Read(), code == kCacheTypeMBtiles ? "tile" : "nothing") << draw;
  }
  EXPECT_EQ(CountOf(folder_.Read(log), "reach hold more than"), 1);

  Script(kBlock, "DROP VIEW \"far one\"; CREATE VIEW \"far one\" AS SELECT b FROM images");
  clock.Advance(1000);
  EXPECT_EQ(Read(), "tile");
}

// Another program may mend a tile with bytes of the same length, in a file that keeps no dates or the same one: the
// stamp of the tile changes at the next look after a moment, and holds while nothing changes.
TEST_F(SQLite, ATileChangedFromOutsideChangesItsStamp) {
  FakeClock clock;
  for (const auto& [code, file, update] :
       {std::tuple{kCacheTypeSQLite, kBlock, "UPDATE t SET b='TILE'"},
        std::tuple{kCacheTypeMBtiles, kMBtiles, "UPDATE tiles SET tile_data='TILE'"}}) {
    Use(code);
    ASSERT_TRUE(Save("tile"));
    const auto stamp = [&] { return TTileStamp::Of(Info(nullptr, kStampWants).get()); };
    const TTileStamp saved = stamp();
    clock.Advance(1000);
    EXPECT_EQ(stamp(), saved) << code;
    RunSql(platform::SystemPath(folder_.Path(file)), update);
    clock.Advance(1000);
    const TTileStamp repaired = stamp();
    EXPECT_NE(repaired, saved) << code;
    EXPECT_EQ(Read(), "TILE") << code;
    clock.Advance(1000);
    EXPECT_EQ(stamp(), repaired) << code;
    EXPECT_TRUE(Save("tail"));
    EXPECT_NE(stamp(), repaired) << code;
  }
}

// A repaint looks again at every tile that stands in for another, and at every missing one: within a moment such a look
// makes no statement and no look at the file system.
TEST_F(SQLite, ARepeatedLookAsksNothing) {
  StatementClock clock;
  CountedFiles files;
  Sql(kMBtiles, "CREATE TABLE metadata (name, value)");
  Sql(kMBtiles, "INSERT INTO metadata VALUES ('format', 'jpg'), ('version', '2012')");
  Sql(kMBtiles, "CREATE TABLE tiles AS SELECT 12 zoom_level, 1234 tile_column, 2345 tile_row, 'tile' tile_data");
  folder_.Write("кэш #1%\\z13\\1\\2\\4.9.sqlitedb", std::string(4096, 'x'));
  const auto shows_previous = MakeRef<TMapVersionInfo>("2013", true);
  const TPoint missing{kTile.X + 256, kTile.Y};
  for (const int code : {kCacheTypeMBtiles, kCacheTypeSQLite}) {
    Use(code);
    const auto look = [&] {
      return TTileStamp::Of(storage_->GetTileInfo(kTile, kZoom, shows_previous, kStampWants).get()).type ==
                 TTileInfoType::kExists &&
             !storage_->GetTileInfo(missing, kZoom, shows_previous, kStampWants)->IsStored();
    };
    EXPECT_EQ(look(), code == kCacheTypeMBtiles) << code;
    const std::string log = code == kCacheTypeSQLite ? "кэш #1%\\sqlite.log" : "кэш #1%\\mbtiles.log";
    const std::string logged = FileExists(folder_.Path(log)) ? folder_.Read(log) : "";
    clock.looks = 0;
    files.looks = 0;
    for (int repaint = 0; repaint < 3; ++repaint) EXPECT_EQ(look(), code == kCacheTypeMBtiles) << code;
    EXPECT_EQ(clock.looks, 0) << code;
    EXPECT_EQ(files.looks, 0) << code;
    EXPECT_EQ(FileExists(folder_.Path(log)) ? folder_.Read(log) : "", logged);
  }
}

// Reading a large file takes long, and may: what a statement may spend grows with its file.
TEST_F(SQLite, ALargeFileMayTakeTheWorkItNeeds) {
  Script(kMBtiles,
         "CREATE TABLE tiles (zoom_level, tile_column, tile_row, tile_data);"
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<400000) "
         "INSERT INTO tiles SELECT 12, i, 0, NULL FROM n;"
         "INSERT INTO tiles VALUES (12, 1234, 2345, 'tile')");
  Use(kCacheTypeMBtiles);
  EXPECT_EQ(Read(), "tile");
}

TEST_F(SQLite, NoTileLiesOutsideTheGrid) {
  Use(kCacheTypeSQLite);
  for (const auto& [tile, zoom] : {std::pair<TPoint, Zoom>{{0, 0}, 24}, {{512, 0}, 9}, {{0, 5000}, 10}}) {
    EXPECT_FALSE(storage_->SaveTile(tile, zoom, nullptr, kDate, ContentType(), TBinaryData::Create("tile"), 0));
    EXPECT_EQ(Describe(storage_->GetTileInfo(tile, zoom, nullptr, kWantsEverything)), "nothing");
  }
}

TEST_F(SQLite, OpeningWaitsForAnotherProgramsBriefLock) {
  Sql(kBlock, "CREATE TABLE t AS SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b");
  Use(kCacheTypeSQLite);
  SqliteConnection other(folder_.Path(kBlock), true);
  other.Query("BEGIN EXCLUSIVE").Next();
  struct CommitsDuringTheWait : FakeClock {
    void Sleep(uint32_t) override { writer->Query("COMMIT").Next(); }
    SqliteConnection* writer = nullptr;
  } clock;
  clock.writer = &other;
  EXPECT_EQ(Read(), "tile");
}

// A look that met another program's lock is asked again, though the file did not change.
TEST_F(SQLite, ATileThatALockKeptIsReadOnceTheLockIsGone) {
  Sql(kBlock, "CREATE TABLE t AS SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b");
  FakeClock clock;  // The wait for the lock ends at once.
  Use(kCacheTypeSQLite);
  EXPECT_EQ(Read(), "tile");
  SqliteConnection other(folder_.Path(kBlock), true);
  other.Query("BEGIN EXCLUSIVE").Next();
  EXPECT_EQ(Read(), "nothing");
  other.Query("COMMIT").Next();
  EXPECT_EQ(Read(), "tile");
}

TEST_F(SQLite, QuotesInTextsStayData) {
  constexpr char kHostile[] = "x');DROP TABLE t;--";
  Use(kCacheTypeSQLite);
  EXPECT_TRUE(Save("tile", kHostile));
  EXPECT_EQ(Read(kHostile) + Read("' OR '1'='1"), "tilenothing");

  Sql(kMBtiles, "CREATE TABLE metadata (name, value)");
  Use(kCacheTypeMBtiles);
  storage_->SetMetadataFromZmp({"O'Map", true, ".jpg"});
  EXPECT_TRUE(Save("a", "1") && Save("b", kHostile));
  EXPECT_THAT(Sql(kMBtiles, "SELECT value FROM metadata ORDER BY name"),
              ElementsAre("O'Map", "jpg", "O'Map", "overlay", kHostile));
}

TEST_F(SQLite, OlderVersionsStandInAndDecideWhatIsKept) {
  for (const int code : {kCacheTypeSQLite, kCacheTypeMBtiles}) {
    Use(code, true);
    Save("old", "2");
    EXPECT_EQ(ReadOrOlder("1") + ReadOrOlder("5"), "nothingold");
    EXPECT_FALSE(Save("new", "3", stfCheckPrevVersion));
    EXPECT_TRUE(Save("longer", "3", stfCheckPrevVersion));
    EXPECT_FALSE(storage_->DeleteTile(kTile, kZoom, Version("3"), true));
    EXPECT_FALSE(storage_->DeleteTile(kTile, kZoom, Version("2"), true));
    Save("new", "3");
    EXPECT_TRUE(storage_->DeleteTile(kTile, kZoom, Version("3"), true));
    Save("unversioned");
    EXPECT_FALSE(storage_->DeleteTile(kTile, kZoom, nullptr, true));
  }
}

TEST_F(SQLite, TheColumnsTypeDecidesHowVersionsCompare) {
  Use(kCacheTypeSQLite);
  Save("tile", "007");
  EXPECT_EQ(Read("7"), "tile");
  storage_ = nullptr;
  Sql(kBlock, "DROP TABLE t");
  folder_.Write("кэш #1%\\t.sql", "CREATE TABLE t (x, y, v TEXT, s, d, b, PRIMARY KEY (x, y, v))\r\n\r\n");
  Open();
  Save("tile", "007");
  EXPECT_EQ(Read("7") + Read("007"), "nothingtile");
}

TEST_F(SQLite, TheSavedTypeIsKeptOrRefused) {
  const auto png = services_.content_types->GetInfoByExt(".png");
  const auto save_png = [&] {
    return storage_->SaveTile(kTile, kZoom, nullptr, kDate, png, TBinaryData::Create("png"), 0);
  };
  Use(kCacheTypeSQLite);
  settings_.UseMemCache = true;
  Open();
  EXPECT_TRUE(save_png());
  EXPECT_EQ(Info()->GetContentType(), png);
  Open();
  EXPECT_EQ(Info()->GetContentType(), png);

  Use(kCacheTypeMBtiles);
  EXPECT_FALSE(save_png());
  EXPECT_THAT(folder_.Read("кэш #1%\\mbtiles.log"),
              HasSubstr("\t(replace)\tContenttype image/png instead of image/jpg\r\n"));
}

TEST_F(SQLite, DamageIsLoggedAndCostsOnlyItsOwnFile) {
  settings_.TileCompressionMode = 1;
  Use(kCacheTypeSQLite);
  Save("tile", nullptr, 0, {1, 1});
  Sql("кэш #1%\\z13\\0\\0\\0.0.sqlitedb", "UPDATE t SET s=9000000000");
  folder_.Write(kBlock, std::string(4096, 'x'));
  EXPECT_EQ(Read() + Read(nullptr, {1, 1}), "nothingtile");
  EXPECT_THAT(folder_.Read("кэш #1%\\sqlite.log"), HasSubstr("\t(init)\tfile is not a database ( error code: 26)"));
}

TEST_F(SQLite, AScanPassesOverARowThatCannotBeRead) {
  settings_.TileCompressionMode = 1;
  Sql(kBlock, "CREATE TABLE t (x, y, s, d, b)");
  // No 7z coders are installed here, so the middle row's bytes cannot be unpacked.
  Sql(kBlock, "INSERT INTO t VALUES (1, 1, 1, 0, 'a'), (2, 2, 100, 0, '7z?'), (3, 3, 1, 0, 'c')");
  Use(kCacheTypeSQLite);
  EXPECT_THAT(Scan(), ElementsAre("12/1/1[]=a", "12/3/3[]=c"));
  EXPECT_THAT(folder_.Read("кэш #1%\\sqlite.log"), HasSubstr("\t(select)\tNo 7z holder is installed"));
}

TEST_F(SQLite, SweepsFindNewFilesAndCloseIdleOnes) {
  FakeClock clock;
  const auto pass = [&](int count) {
    while (count-- > 0) time_notifier_->Notify(clock.Advance(180'000));
  };
  Use(kCacheTypeSQLite);
  EXPECT_EQ(Read(), "nothing");
  Sql(kBlock, "CREATE TABLE t AS SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b");
  pass(2);
  EXPECT_EQ(Read(), "tile");

  Save("next");
  EXPECT_TRUE(FileExists(folder_.Path(kBlock) + "-wal"));
  pass(4);
  EXPECT_FALSE(FileExists(folder_.Path(kBlock) + "-wal"));
}

// The map program makes a file when it first saves a tile there, and the next draw shows it, not the next sweep.
TEST_F(SQLite, AFileMadeFromOutsideIsReadAtOnce) {
  FakeClock clock;
  Use(kCacheTypeSQLite);
  EXPECT_EQ(Read(), "nothing");
  time_notifier_->Notify(clock.Advance(1'000));
  Sql(kBlock, "CREATE TABLE t AS SELECT 1234 x, 2345 y, 4 s, 0 d, 'tile' b");
  EXPECT_EQ(Read(), "tile");
}

TEST_F(SQLite, SweepsFindVersionFoldersMadeFromOutside) {
  FakeClock clock;
  Use(kCacheTypeMBtiles, true);
  Save("old", "1");
  const char* made_later = "кэш #1%\\v2\\MBtiles.sqlitedb";
  Sql(made_later, "CREATE TABLE tiles AS SELECT 12 zoom_level, 1234 tile_column, 2345 tile_row, 'new' tile_data");
  int sweeps = 0;
  for (; sweeps < 8 && ReadOrOlder("3") != "new"; ++sweeps) {
    for (int pass = 0; pass < 2; ++pass) time_notifier_->Notify(clock.Advance(180'000));
  }
  EXPECT_EQ(ReadOrOlder("3"), "new");
  EXPECT_LE(sweeps, 4);
  EXPECT_THAT(ListVersions(), ElementsAre("2", "1"));
}

// Without version folders one file serves every version, and its tiles are of the version that it names.
TEST_F(SQLite, AnMBtilesTileIsOfItsFilesVersion) {
  Sql(kMBtiles, "CREATE TABLE metadata (name, value)");
  Sql(kMBtiles, "INSERT INTO metadata VALUES ('format', 'jpg'), ('version', '2012')");
  Sql(kMBtiles, "CREATE TABLE tiles AS SELECT 12 zoom_level, 1234 tile_column, 2345 tile_row, 'tile' tile_data");
  Use(kCacheTypeMBtiles);
  for (const char* asked : {"2013", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(StoreStringOf(Info(asked)->GetVersionInfo()), "2012");
    EXPECT_EQ(StoreStringOf(Info(asked, tiwSize)->GetVersionInfo()), "2012");
  }
  EXPECT_THAT(Scan(), ElementsAre("12/1234/2345[2012]=tile"));
}

TEST_F(SQLite, ARebuiltStorageKeepsThePackagesMetadata) {
  Use(kCacheTypeMBtiles);
  storage_->SetMetadataFromZmp({"Map", true, ".jpg"});
  config_->SetNameInCache(folder_.Path("other"));
  EXPECT_TRUE(Save("tile"));
  EXPECT_THAT(Sql("other\\MBtiles.sqlitedb", "SELECT value FROM metadata ORDER BY name"),
              ElementsAre("Map", "jpg", "Map", "overlay"));
}

TEST_F(SQLite, ReadsGoOnWhileSweepsCloseTheirFiles) {
  FakeClock clock;
  Use(kCacheTypeSQLite);
  Save("tile");
  Save("other", nullptr, 0, {1, 1});
  std::atomic<bool> done{false};
  platform::Thread sweeper([&] {
    for (int pass = 0; pass < 400; ++pass) time_notifier_->Notify(clock.Advance(180'000));
    done = true;
  });
  do {
    ASSERT_EQ(Read() + Read(nullptr, {1, 1}), "tileother");
  } while (!done);
}

TEST_F(SQLite, ShrinksItsFiles) {
  const StorageSetup setup{version_config_->GetVersionFactory(), settings_.CoordConverter, ContentType(),
                           NameGeneratorOf(*services_.name_generators, kCacheTypeSQLite, false),
                           folder_.Path("кэш #1%\\")};
  const auto holder = MakeRef<TTileStorageSQLiteHolder>(SqliteSchema::kOwn, setup, services_.content_types, 0);
  Sql(kBlock, "CREATE TABLE t AS SELECT 1 x, 1 y, 1 s, 0 d, zeroblob(100000) b");
  Sql(kBlock, "DELETE FROM t");
  std::vector<std::string> told;
  EXPECT_TRUE(MakeRef<TTileStorageSQLite>(holder, nullptr, nullptr)
                  ->ShrinkFiles([&](const std::string& text) { told.push_back(text); }, [] { return false; }));
  EXPECT_THAT(told, ElementsAre(folder_.Path(kBlock), "done", "closed", HasSubstr("bytes before"), "8192 bytes after"));
}

}  // namespace
}  // namespace zav::test
