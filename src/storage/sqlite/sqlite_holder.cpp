/*
 * Keeps what the database files of one cache folder have in common and picks it by schema: the
 * table layout, the compression mode and the log name. The constructor loads the SQL scripts once,
 * after which they are constant and need no lock. Only the metadata changes later, so its getter
 * and setters take lock_. Metadata from a package replaces what is known, while metadata from a
 * file fills only a gap.
 */
#include "storage/sqlite/sqlite_holder.h"

#include "core/io/files.h"
#include "core/text/format.h"
#include "storage/storage_log.h"

namespace zav {
namespace {

using Script = TTileStorageSQLiteHolder::Script;

// A missing file gives nullopt and an existing one a script with an entry for each line, so even a
// script without entries takes the place of a built-in one.
std::optional<Script> ReadScript(const std::string& file_name) {
  if (!FileExists(file_name)) return std::nullopt;
  const auto lines = TStringListStatic::CreateByFile(file_name);
  return Script(lines->begin(), lines->end());
}

Script DefaultCreateScript(SqliteSchema schema) {
  if (schema == SqliteSchema::kOwn) {
    return {
        "CREATE TABLE IF NOT EXISTS t (x INTEGER NOT NULL,y INTEGER NOT NULL,v INTEGER DEFAULT 0 NOT NULL,c TEXT,"
        "s INTEGER DEFAULT 0 NOT NULL,d INTEGER NOT NULL,b BLOB,constraint PK_TB primary key (x,y,v))"};
  }
  return {
      "CREATE TABLE IF NOT EXISTS metadata (name text PRIMARY KEY NOT NULL, value text)",
      ("CREATE TABLE IF NOT EXISTS tiles (zoom_level integer NOT NULL,tile_column integer NOT NULL,"
       "tile_row integer NOT NULL,tile_data blob,constraint pk_tiles primary key (zoom_level,tile_column,tile_row))")};
}

// The bool converts to 1 or 0, which drops the first character but keeps substr in range: ".png"
// gives "png", and an empty text stays empty.
std::string FormatOfExt(const std::string& extension) { return extension.substr(!extension.empty()); }

}  // namespace

// The scripts are read through setup_.path, as the parameter is moved from by then, so setup_ must
// stay declared before them. The path must end with a separator, since file names are joined to it
// directly.
TTileStorageSQLiteHolder::TTileStorageSQLiteHolder(SqliteSchema schema, StorageSetup setup,
                                                   Ref<IContentTypeManager> content_types, uint8_t compression_mode)
    : schema_(schema),
      setup_(std::move(setup)),
      content_types_(std::move(content_types)),
      compression_mode_(schema == SqliteSchema::kOwn ? compression_mode : 0),
      open_script_(ReadScript(setup_.path + "s.sql")),
      create_script_(ReadScript(setup_.path + "t.sql").value_or(DefaultCreateScript(schema))),
      extra_script_(ReadScript(setup_.path + "e.sql").value_or(Script())) {}

Script TTileStorageSQLiteHolder::GetOpenScript(bool writable) const {
  if (open_script_) return *open_script_;
  // A reader keeps the library's small cache too: 60000 pages a file would soon fill the host's address space.
  if (!writable) return {};
  return {"PRAGMA cache_size=60000", "PRAGMA main.journal_mode=WAL", "PRAGMA synchronous=NORMAL"};
}

Ref<IContentTypeInfoBasic> TTileStorageSQLiteHolder::GetContentType(std::string_view text) const {
  return text.empty() ? setup_.content_type : content_types_->GetInfo(text);
}

Ref<IMapVersionInfo> TTileStorageSQLiteHolder::GetVersionInfo(std::string_view text) const {
  return setup_.version_factory->CreateByStoreString(text, false);
}

TTileStorageMetadataData TTileStorageSQLiteHolder::GetMetadata() const {
  ReadLock lock(lock_);
  // The fallback is built on each call, even when metadata is known, so the setup must have a
  // content type. It is not stored, so SetMetadata can still fill the gap later.
  return metadata_.value_or(TTileStorageMetadataData{false, "", "", FormatOfExt(setup_.content_type->GetDefaultExt())});
}

void TTileStorageSQLiteHolder::SetMetadata(const TTileStorageMetadataData& metadata) {
  WriteLock lock(lock_);
  if (!metadata_) metadata_ = metadata;
}

void TTileStorageSQLiteHolder::SetMetadataFromZmp(const PackageMetadata& package) {
  WriteLock lock(lock_);
  metadata_ = {package.is_layer, package.name, package.name, FormatOfExt(package.tile_file_ext)};
}

void TTileStorageSQLiteHolder::WriteLog(std::string_view kind, std::string_view message) const {
  AppendStorageLog(setup_.path + (schema_ == SqliteSchema::kOwn ? "sqlite.log" : "mbtiles.log"),
                   Format("(%s)\t%s", kind, message), "yyyy-mm-dd hh:nn:ss.zzz");
}

}  // namespace zav
