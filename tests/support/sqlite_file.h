// SQLite files written as another program writes them, for the tests of the storages and of what draws from them.
// Only for test programs that link SQLite.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace zav::test {

// Runs one statement on the file (UTF-8), binding `blob` as ?1 unless it is empty.
inline void RunSql(const std::string& file, const std::string& statement, const std::string& blob = "") {
  sqlite3* database = nullptr;
  sqlite3_stmt* prepared = nullptr;
  const bool done = sqlite3_open(file.c_str(), &database) == SQLITE_OK &&
                    sqlite3_prepare_v2(database, statement.c_str(), -1, &prepared, nullptr) == SQLITE_OK &&
                    (blob.empty() || sqlite3_bind_blob(prepared, 1, blob.data(), static_cast<int>(blob.size()),
                                                       SQLITE_TRANSIENT) == SQLITE_OK) &&
                    sqlite3_step(prepared) == SQLITE_DONE;
  EXPECT_TRUE(done) << statement << ": " << sqlite3_errmsg(database);
  sqlite3_finalize(prepared);
  sqlite3_close(database);
}

// The two tables of an MBTiles file as GDAL's MBTiles driver makes them, empty.
inline void CreateMBTilesTables(const std::string& file) {
  RunSql(file,
         "CREATE TABLE tiles (zoom_level INTEGER NOT NULL,tile_column INTEGER NOT NULL,tile_row INTEGER NOT NULL,"
         "tile_data BLOB NOT NULL,UNIQUE (zoom_level, tile_column, tile_row))");
  RunSql(file, "CREATE TABLE metadata (name TEXT, value TEXT)");
}

}  // namespace zav::test
