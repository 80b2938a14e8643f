// Whole SQLite files, read as they are for drawing, in both schemas. Damage may cost tiles, and must leave the file
// as it was.
//
// Changed bytes seldom get past the library's checks, even with its coverage to guide them. An input that is no
// database is therefore taken for a script that makes one, and so reaches tables and rows of any kind.
#include <sqlite3.h>

#include <cstdlib>

#include "archive/compression.h"
#include "content/content_type_manager_simple.h"
#include "core/text/text.h"
#include "storage/sqlite/sqlite_handler.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

// What a script may do: make and fill tables, views, indices and triggers, and choose the file's page size and
// journal. It touches no other file.
int Authorize(void*, int action, const char* argument, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DELETE:
    case SQLITE_INSERT:
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_TRANSACTION:
    case SQLITE_UPDATE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_PRAGMA:
      return SameText(argument, "page_size") || SameText(argument, "journal_mode") ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_DENY;
  }
}

std::string Build(const std::string& script) {
  // Writes into a file named by the script, which the authorizer does not see.
  if (LowerCase(script).find("vacuum") != std::string::npos) return "";
  const test::TempFolder folder;
  const std::string name = platform::SystemPath(folder.Write("made", ""));
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(name.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_limit(database, SQLITE_LIMIT_LENGTH, 1 << 16);
    sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(database, Authorize, nullptr);
    // Ends an endless script.
    int steps = 0;
    sqlite3_progress_handler(
        database, 100, [](void* count) { return int{++*static_cast<int*>(count) > 1000}; }, &steps);
    sqlite3_exec(database, script.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(database);
  return folder.Read("made");
}

void Read(SqliteSchema schema, std::string_view bytes) {
  static const auto kContentTypes = MakeRef<TContentTypeManagerSimple>(
      ContentTypeServices{MakeRef<TBitmapTileSaveLoadFactory>(MakeRef<TBitmap32StaticFactorySimple>())});
  static const auto kVersions = MakeRef<TMapVersionFactorySimpleString>();
  // A new folder each time, so that no log or side file of one input meets the next.
  const test::TempFolder folder;
  const std::string name = folder.Write("0.0.sqlitedb", bytes);
  const StorageSetup setup{
      .version_factory = kVersions, .content_type = kContentTypes->GetInfoByExt(".jpg"), .path = folder.Path()};
  // Compressed tiles are unpacked, as they would be by a map that asks for it.
  const auto holder = MakeRef<TTileStorageSQLiteHolder>(schema, setup, kContentTypes, kCompressZlib);
  if (const auto handler = TTileStorageSQLiteHandler::Open(holder, name, false)) {
    for (const char* version : {"", "1", "b"}) {
      const TilePlace place{{1, 1}, 1, kVersions->CreateByStoreString(version, false)};
      for (const bool use_previous : {false, true}) {
        handler->GetTileInfo(place, use_previous, true);
        // The second look is answered from what the first one learnt.
        for (int look = 0; look < 2; ++look) handler->GetTileInfo(place, use_previous, false);
      }
      TArrayOfTileInfoShortInternal items(16);
      handler->GetTileRectInfo({0, 0, 4, 4}, 2, place.version, true, items);
    }
    handler->GetListOfTileVersions({1, 1});
    for (int row = 0; row < 64 && handler->FetchNext({{0, 0}, 1, nullptr}); ++row) {
    }
  }
  if (folder.Read("0.0.sqlitedb") != bytes) std::abort();
}

}  // namespace
}  // namespace zav

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = zav::AsText({data, size});
  const std::string file = input.starts_with("SQLite format 3") ? std::string(input) : zav::Build(std::string(input));
  for (const auto schema : {zav::SqliteSchema::kOwn, zav::SqliteSchema::kMBtiles}) zav::Read(schema, file);
  return 0;
}
