// What all files of one SQLite or MBTiles cache share: scripts, types, versions, metadata and the error log.
// Safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/content_type_manager.h"
#include "core/synchronizer.h"
#include "storage/tile_storage_abstract.h"

namespace zav {

enum class SqliteSchema { kOwn, kMBtiles };

struct TTileStorageMetadataData {
  bool is_overlay = false;
  std::string name;
  std::string description;
  std::string format;
};

class TTileStorageSQLiteHolder final : public IInterface {
 public:
  using Script = std::vector<std::string>;

  // Reads "s.sql", "t.sql" and "e.sql" from the cache's folder, once.
  TTileStorageSQLiteHolder(SqliteSchema schema, StorageSetup setup, Ref<IContentTypeManager> content_types,
                           uint8_t compression_mode);

  SqliteSchema GetSchema() const { return schema_; }
  const StorageSetup& GetSetup() const { return setup_; }
  uint8_t GetTileCompressionMode() const { return compression_mode_; }

  // The built-in script of a reader leaves the journal mode alone.
  Script GetOpenScript(bool writable) const;
  const Script& GetCreateScript() const { return create_script_; }
  const Script& GetExtraScript() const { return extra_script_; }

  // The empty text is the map's own type.
  Ref<IContentTypeInfoBasic> GetContentType(std::string_view text) const;
  Ref<IMapVersionInfo> GetVersionInfo(std::string_view text) const;

  // What a new MBTiles file is given.
  TTileStorageMetadataData GetMetadata() const;
  // From an existing file; taken only while nothing else is known.
  void SetMetadata(const TTileStorageMetadataData& metadata);
  void SetMetadataFromZmp(const PackageMetadata& package);

  // `kind` is the word for the operation, such as "select".
  void WriteLog(std::string_view kind, std::string_view message) const;

 private:
  const SqliteSchema schema_;
  const StorageSetup setup_;
  const Ref<IContentTypeManager> content_types_;
  const uint8_t compression_mode_;
  const std::optional<Script> open_script_;
  const Script create_script_;
  const Script extra_script_;
  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::optional<TTileStorageMetadataData> metadata_;
};

using ITileStorageSQLiteHolder = TTileStorageSQLiteHolder;

}  // namespace zav
