// Whole SQLite files, read as they are for drawing, in both schemas. Damage may cost tiles, and must leave the file
// as it was.
#include <cstdlib>

#include "archive/compression.h"
#include "content/content_type_manager_simple.h"
#include "storage/sqlite/sqlite_handler.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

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
      for (const bool use_previous : {false, true}) handler->GetTileInfo(place, use_previous, true);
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
  for (const auto schema : {zav::SqliteSchema::kOwn, zav::SqliteSchema::kMBtiles})
    zav::Read(schema, zav::AsText({data, size}));
  return 0;
}
