// SQLite and MBTiles files that other programs made to cost the most, or changed while the editor draws, through the
// built DLL.

#include <windows.h>

#include "core/io/binary_data.h"
#include "core/text/format.h"
#include "maps/map_type.h"
#include "plugin/support/filled_caches.h"
#include "plugin/support/scene.h"
#include "storage/sqlite/sqlite_connection.h"

namespace zav::test {
namespace {

constexpr TPoint kDamagedTile{kHomeTile.X + 1, kHomeTile.Y};

// What the plug-in saw of a file, a quarter of a second, and of a hole, a second, hold this long.
constexpr DWORD kLooksHold = TMapType::kLookHoldsMs + 100;

std::string MBtilesOf(int map) { return Format("cache_MBtiles\\map%d\\MBtiles.sqlitedb", map); }

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

testing::AssertionResult ShowsBlank(const Canvas& canvas) {
  return Shows(canvas, [](TPoint) { return kBlank; });
}

class SqliteFiles : public Scene {
 protected:
  std::string Log(int map) const {
    const std::string name = Format("cache_MBtiles\\map%d\\mbtiles.log", map);
    const std::string path = installed_.Path(name);
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "" : installed_.folder().Read(name);
  }

  void RunScript(int map, const std::string& script) const {
    SqliteConnection(installed_.Path(MBtilesOf(map)), true).RunScript(script);
  }
};

// A view that never ends costs the first draw its allowance once and later ones nothing, and is logged once; so is a
// file whose tiles reach too much SQL. Views and triggers that no tile statement reaches cost nothing.
TEST_F(SqliteFiles, AreRefusedOnceOrDrawnWhateverTheyHoldBeside) {
  for (const int map : {2, 3, 4}) installed_.AddMap(map, "CacheType=72");
  FillCaches(installed_);
  RunScript(2,
            "ALTER TABLE tiles RENAME TO stored;"
            "CREATE VIEW tiles AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n) "
            "SELECT zoom_level, tile_column, tile_row, tile_data FROM stored, n WHERE i<0");
  const std::string pad = "'" + std::string(3000, 'x') + "'";
  for (int i = 0; i < 4; ++i) {
    RunScript(3, Format("CREATE VIEW unused%d AS SELECT %s AS x;"
                        "CREATE TRIGGER later%d AFTER INSERT ON metadata BEGIN SELECT %s; END",
                        i, pad, i, pad));
  }
  RunScript(4,
            "ALTER TABLE tiles RENAME TO stored;"
            "CREATE VIEW far AS SELECT *, " +
                pad +
                " AS p FROM stored;"
                "CREATE VIEW near AS SELECT *, " +
                pad +
                " AS p FROM far;"
                "CREATE VIEW tiles AS SELECT zoom_level, tile_column, tile_row, tile_data, " +
                pad + " AS p FROM near");

  Editor& editor = Start();
  for (const auto& [map, logged] : {std::pair{2, "Stopped after"}, {4, "reach hold more than"}}) {
    editor.Toggle(kFirstMapSwitch + map - 1, true);
    for (int draw = 0; draw < 2; ++draw) EXPECT_TRUE(ShowsBlank(Painted())) << map << ", " << draw;
    // One line, that says why.
    EXPECT_EQ(CountOf(Log(map), "\r\n"), 1) << Log(map);
    EXPECT_EQ(CountOf(Log(map), logged), 1) << Log(map);
  }
  editor.Toggle(kFirstMapSwitch + 2, true);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
}

// A tile that did not decode, mended by another program with bytes of the same length in a file that keeps no dates,
// or the same date: the next draw after a moment shows it.
TEST_F(SqliteFiles, ShowATileMendedWithBytesOfTheSameLength) {
  for (const int type : {71, 72}) installed_.AddMap(type, Format("CacheType=%d", type));
  const auto damaged = [](TPoint tile) {
    std::string bytes = EncodeTile(tile, ".png");
    if (tile == kDamagedTile) bytes.replace(41, bytes.size() - 53, bytes.size() - 53, 'x');
    return bytes;
  };
  FillCaches(installed_, kHomeTiles, damaged);
  const auto shows_hole = [](const Canvas& canvas) {
    return Shows(canvas, [](TPoint point) {
      const TPoint tile{kHomeTile.X + point.X / 256, kHomeTile.Y + point.Y / 256};
      return tile == kDamagedTile ? kBlank : TilePixel(tile, {point.X & 255, point.Y & 255});
    });
  };
  Editor& editor = Start();
  const struct {
    int type;
    std::string file;
    const char* update;
  } kFiles[] = {{71, "cache_SQLite3\\map71\\z12\\1\\0\\4.2.sqlitedb", "UPDATE t SET b=?1 WHERE x=?2 AND y=?3"},
                {72, MBtilesOf(72), "UPDATE tiles SET tile_data=?1 WHERE tile_column=?2 AND tile_row=?3"}};
  for (int map = 0; map < 2; ++map) {
    SCOPED_TRACE(kFiles[map].type);
    editor.Toggle(kFirstMapSwitch + 1 + map, true);
    for (int draw = 0; draw < 2; ++draw) EXPECT_TRUE(shows_hole(Painted())) << draw;
    const std::string tile = EncodeTile(kDamagedTile, ".png");
    SqliteConnection other(installed_.Path(kFiles[map].file), true);
    EXPECT_EQ(other.Execute(kFiles[map].update, {AsBytes(tile), int64_t{kDamagedTile.X}, int64_t{kDamagedTile.Y}}), 1);
    Sleep(kLooksHold);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
  }
}

// The map program makes a file when it first saves a tile there, from its own process; a look at the folder is cheap
// but not made at every tile, and the next draw after a moment shows it.
TEST_F(SqliteFiles, ShowAFileThatTheMapProgramMakesWhileTheEditorDraws) {
  for (const int type : {71, 72}) installed_.AddMap(type, Format("CacheType=%d", type));
  Editor& editor = Start();
  for (int map = 1; map <= 2; ++map) {
    editor.Toggle(kFirstMapSwitch + map, true);
    for (int draw = 0; draw < 2; ++draw) EXPECT_TRUE(ShowsBlank(Painted())) << map;
  }
  FillCaches(installed_);
  Sleep(kLooksHold);
  for (int map = 1; map <= 2; ++map) {
    editor.Toggle(kFirstMapSwitch + map, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)) << map;
  }
}

}  // namespace
}  // namespace zav::test
