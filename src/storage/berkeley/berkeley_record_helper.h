// Turns operations on tiles into operations on the records of one cache's database files. Safe from any thread.
//
// Files are named relative to the cache root. A read that meets a damaged record or file logs it and finds nothing,
// and leaves it as it is: another program may be writing it. The same damaged bytes are logged once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/berkeley/global_berkeley_helper.h"

namespace zav {

// The version that is wanted. Plain files ignore it.
struct BerkeleyVersion {
  std::string text;
  bool or_newest = false;  // Without that version, the one loaded last will do.
};

class TTileStorageBerkeleyDBHelper final : public IInterface {
 public:
  TTileStorageBerkeleyDBHelper(Ref<IGlobalBerkeleyDBHelper> global, int32_t epsg, bool versioned,
                               const std::string& root, const TTileStorageBerkeleyDBConfigStatic& config);
  ~TTileStorageBerkeleyDBHelper() override;

  // False when nothing was written; in a versioned file also when the same bytes are stored under another version.
  bool SaveTile(const std::string& file, TPoint tile, bool keep_existing, const TBerkeleyDBValue& value);
  bool DeleteTile(const std::string& file, TPoint tile, const std::string& version);

  std::optional<TBerkeleyDBValue> LoadTile(const std::string& file, TPoint tile, const BerkeleyVersion& version);
  // Reads only what the facts need: in a plain file the record's first page, which it takes at its word when the
  // record is longer (LoadTile judges the rest), in a versioned file the list of versions.
  std::optional<BerkeleyTileFacts> LoadTileInfo(const std::string& file, TPoint tile, const BerkeleyVersion& version);
  // True when a sound record is there.
  bool IsTileExists(const std::string& file, TPoint tile, const BerkeleyVersion& version);
  // The texts of the stored versions, the empty one too; none for a plain file.
  std::vector<std::string> LoadTileVersions(const std::string& file, TPoint tile);
  std::vector<TPoint> GetTileExistsArray(const std::string& file);

  // Returns how many files stay open.
  int Sync() { return environment_->Sync(); }

 private:
  using VersionList = TBerkeleyDBVersionedMetaValue;

  bool ReadRecords(const std::string& file, const std::function<bool(TBerkeleyDB&)>& read);
  std::optional<TBerkeleyDBKey> FindKey(TBerkeleyDB& database, const std::string& file, TPoint tile,
                                        const BerkeleyVersion& version) const;
  // What `parse` makes of the record under `key`, or of at least `wanted` of its first bytes, nothing when there is
  // none. The bytes that it refuses are logged and remembered, and raise EBerkeleyDBBadValue without being parsed
  // again for as long as they stay.
  template <class Parse>
  auto ReadOnce(TBerkeleyDB& database, const std::string& file, const TBerkeleyDBKey& key, Parse parse,
                size_t wanted = SIZE_MAX) const -> std::optional<decltype(parse(TBerkeleyDB::Prefix{}))>;
  std::optional<TBerkeleyDBValue> ReadValueOnce(TBerkeleyDB& database, const std::string& file,
                                                const TBerkeleyDBKey& key) const;
  VersionList ReadListOnce(TBerkeleyDB& database, const std::string& file, TPoint tile) const;
  VersionList ReadListForChange(TBerkeleyDB& database, TPoint tile, __db_txn* transaction, bool& was_damaged) const;
  void Log(const std::exception& error) const;

  const Ref<IGlobalBerkeleyDBHelper> global_;
  const bool versioned_;
  const Ref<IBerkeleyDBEnvironment> environment_;
};

using ITileStorageBerkeleyDBHelper = TTileStorageBerkeleyDBHelper;

}  // namespace zav
