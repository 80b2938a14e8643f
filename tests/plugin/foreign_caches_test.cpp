// Database caches that other tools wrote (see data/make_caches.py), through the built DLL.

#include "core/text/format.h"
#include "plugin/support/scene.h"
#include "storage/sqlite/sqlite_connection.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

using ForeignCaches = Scene;

// Turns an MBTiles file into the layout of the tools that keep each image once: the images in `images`, their places
// in `map`, and `tiles` a view that joins the two (the tools' schema).
void KeepEachImageOnce(const std::string& file) {
  // The new tables are filled before the old one is dropped, because the view then takes its name.
  // A tile's id is the hex() of its column and row, which SQLite forms from their digits as text:
  // column 12 gives 3132. The id leaves out the zoom, so different images at the same column and
  // row of two zooms would break the unique index. The connection is a temporary and ends with
  // this statement.
  SqliteConnection(file, true)
      .RunScript(
          "CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT, grid_id TEXT);"
          "CREATE TABLE images (tile_data blob, tile_id text);"
          "INSERT INTO images SELECT DISTINCT tile_data, hex(tile_column) || '/' || hex(tile_row) FROM tiles;"
          "INSERT INTO map SELECT zoom_level, tile_column, tile_row, hex(tile_column) || '/' || hex(tile_row), NULL "
          "FROM tiles;"
          "CREATE UNIQUE INDEX map_index ON map (zoom_level, tile_column, tile_row);"
          "CREATE UNIQUE INDEX images_id ON images (tile_id);"
          "DROP TABLE tiles;"
          "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column, map.tile_row AS "
          "tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id;");
}

TEST_F(ForeignCaches, AreDrawnPixelForPixelAndStayAsTheyWere) {
  constexpr struct {
    int type;
    const char* folder;
    const char* file;
  } kCaches[] = {{6, "cache_db\\m\\z12\\1\\0\\", "4.2.sdb"},
                 {61, "cache_dbv\\m\\z12\\1\\0\\", "4.2.sdbv"},
                 {71, "cache_SQLite3\\m\\z12\\1\\0\\", "4.2.sqlitedb"},
                 {72, "cache_MBtiles\\m\\", "MBtiles.sqlitedb"}};
  for (const auto& [type, folder, file] : kCaches) {
    installed_.AddMap(type, Format("CacheType=%d\nNameInCache=m\nVersion=%s", type, type == 61 ? "2013" : ""));
    installed_.Write(std::string(folder) + file, ReadData(Format("plugin/data/%s", file))->Text());
  }
  // The number 73 only sets this map apart; its cache is read as type 72, like the one before.
  installed_.AddMap(73, "CacheType=72\nNameInCache=once");
  KeepEachImageOnce(
      installed_.Write("cache_MBtiles\\once\\MBtiles.sqlitedb", ReadData("plugin/data/MBtiles.sqlitedb")->Text()));
  const auto caches = [&] {
    auto files = installed_.folder().Contents();
    // Only files under the cache_ folders are compared; what lies elsewhere in the installation
    // may change.
    std::erase_if(files, [](const auto& file) { return !file.first.starts_with("cache_"); });
    return files;
  };
  const auto before = caches();
  // Two empty lists would be equal and prove nothing.
  ASSERT_FALSE(before.empty());

  Editor& editor = Start();
  int index = kFirstMapSwitch;
  for (const char* cache : {"4.2.sdb", "4.2.sdbv", "4.2.sqlitedb", "MBtiles.sqlitedb", "each image once"}) {
    editor.Toggle(++index, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)) << cache;
  }
  // Done comes before the comparison, so that anything written at closing counts as well.
  EXPECT_EQ(editor->Done(), S_OK);
  // Compared inside EXPECT_TRUE, so that a failure does not print whole databases.
  EXPECT_TRUE(caches() == before);
}

}  // namespace
}  // namespace zav::test
