/*
 * Stores and finds tiles as database records. In a plain file a tile is one record under its own
 * key; in a versioned file a list record maps the text of each version to a number, which
 * completes the key of that version's record, so a lookup there starts with the list. Changes run
 * in a callback that is given a transaction, and take a damaged list for an empty one. Other reads
 * go through ReadRecords, which turns database errors into an empty result, and parse records
 * through ReadOnce, which remembers refused bytes in the environment's Refusals.
 */
#include "storage/berkeley/berkeley_record_helper.h"

#include <algorithm>

#include "core/io/files.h"

namespace zav {
namespace {

using Element = TBerkeleyDBVersionedMetaValueElement;

// Reads inside the change's transaction and without consulting the remembered refusals. An absent
// list is an empty one.
TBerkeleyDBVersionedMetaValue ReadList(TBerkeleyDB& database, TPoint tile, __db_txn* transaction) {
  const Ref<IBinaryData> record = database.Read(TBerkeleyDBVersionedMetaKey(tile), transaction);
  return record ? TBerkeleyDBVersionedMetaValue::Parse(record->Text()) : TBerkeleyDBVersionedMetaValue{};
}

// A damaged record is no tile to keep.
bool HoldsSoundRecord(TBerkeleyDB& database, const TBerkeleyDBKey& key, __db_txn* transaction) {
  try {
    const Ref<IBinaryData> record = database.Read(key, transaction);
    if (record) TBerkeleyDBValue::Parse(record);
    return record != nullptr;
  } catch (const EBerkeleyDBBadValue&) {
    return false;
  }
}

// Gives the end when the list is empty or, without `or_newest`, when the text is not in it. Of
// several entries with the same latest date the first is taken.
auto FindVersion(std::vector<Element>& items, const BerkeleyVersion& version) {
  const auto exact =
      std::ranges::find_if(items, [&](const Element& e) { return SameText(e.facts.version, version.text); });
  if (exact != items.end() || !version.or_newest) return exact;
  return std::ranges::max_element(items, {}, [](const Element& e) { return e.facts.date; });
}

}  // namespace

// `global` has been moved from by the time the environment is allocated, so the allocation goes
// through `global_`, which must stay declared ahead of `environment_`.
TTileStorageBerkeleyDBHelper::TTileStorageBerkeleyDBHelper(Ref<IGlobalBerkeleyDBHelper> global, int32_t epsg,
                                                           bool versioned, const std::string& root,
                                                           const TTileStorageBerkeleyDBConfigStatic& config)
    : global_(std::move(global)),
      versioned_(versioned),
      environment_(global_->AllocateEnvironment(config, epsg, root)) {}

TTileStorageBerkeleyDBHelper::~TTileStorageBerkeleyDBHelper() { global_->FreeEnvironment(environment_); }

void TTileStorageBerkeleyDBHelper::Log(const std::exception& error) const {
  global_->LogErrorMessage(ExceptionClassName(error) + ": " + error.what());
}

// An absent record gives nothing, while a refused one raises: EBerkeleyDBRefused the first time,
// after logging it, and EBerkeleyDBRefusedBefore when the same bytes turn up again for the same
// file and key.
template <class Parse>
auto TTileStorageBerkeleyDBHelper::ReadOnce(TBerkeleyDB& database, const std::string& file, const TBerkeleyDBKey& key,
                                            Parse parse, size_t wanted) const
    -> std::optional<decltype(parse(TBerkeleyDB::Prefix{}))> {
  const std::string place = key.Serialize();
  BerkeleyRefusals& refusals = environment_->Refusals();
  const auto refuse = [&](ByteSpan bytes, const std::exception& error) {
    // An empty value gets here without the check made further down, so the refusals are searched
    // before anything is logged.
    if (auto why = refusals.Find(file, place, bytes)) throw EBerkeleyDBRefusedBefore(*why);
    Log(error);
    refusals.Remember(file, place, bytes, error.what());
    throw EBerkeleyDBRefused(error.what());
  };
  std::optional<TBerkeleyDB::Prefix> record;
  try {
    record = database.ReadPrefix(key, wanted);
  } catch (const EBerkeleyDBBadValue& error) {
    refuse({}, error);  // An empty value.
  }
  if (!record) return std::nullopt;
  const ByteSpan bytes = record->bytes->Bytes();
  if (auto why = refusals.Find(file, place, bytes)) throw EBerkeleyDBRefusedBefore(*why);
  try {
    return parse(*record);
  } catch (const EBerkeleyDBBadValue& error) {
    refuse(bytes, error);
  }
  return std::nullopt;
}

std::optional<TBerkeleyDBValue> TTileStorageBerkeleyDBHelper::ReadValueOnce(TBerkeleyDB& database,
                                                                            const std::string& file,
                                                                            const TBerkeleyDBKey& key) const {
  return ReadOnce(database, file, key,
                  [](const TBerkeleyDB::Prefix& record) { return TBerkeleyDBValue::Parse(record.bytes); });
}

TBerkeleyDBVersionedMetaValue TTileStorageBerkeleyDBHelper::ReadListOnce(TBerkeleyDB& database, const std::string& file,
                                                                         TPoint tile) const {
  auto list = ReadOnce(database, file, TBerkeleyDBVersionedMetaKey(tile), [](const TBerkeleyDB::Prefix& record) {
    return TBerkeleyDBVersionedMetaValue::Parse(record.bytes->Text());
  });
  return list ? std::move(*list) : TBerkeleyDBVersionedMetaValue{};
}

// A damaged list counts as empty, so that the change replaces it.
TBerkeleyDBVersionedMetaValue TTileStorageBerkeleyDBHelper::ReadListForChange(TBerkeleyDB& database, TPoint tile,
                                                                              __db_txn* transaction,
                                                                              bool& was_damaged) const {
  try {
    return ReadList(database, tile, transaction);
  } catch (const EBerkeleyDBBadValue& error) {
    Log(error);
    // Tells DeleteTile that this empty list stands for a damaged one, whose record has still to
    // go.
    was_damaged = true;
    return {};
  }
}

bool TTileStorageBerkeleyDBHelper::SaveTile(const std::string& file, TPoint tile, bool keep_existing,
                                            const TBerkeleyDBValue& value) {
  const std::string record = value.Serialize();
  return environment_->Change(file, [&](TBerkeleyDB& database, __db_txn* transaction) {
    if (!versioned_) {
      if (keep_existing && HoldsSoundRecord(database, {tile}, transaction)) return false;
      database.Write({tile}, record, transaction);
      return true;
    }

    bool was_damaged = false;
    VersionList list = ReadListForChange(database, tile, transaction, was_damaged);
    Element element{0, value.data ? BerkeleyChecksum(value.data->Bytes()) : 0, value.facts};
    const auto same_version = FindVersion(list.items, {value.facts.version});
    // A tile without data has the checksum 0, so two such markers under different versions do not
    // count as the same bytes.
    const auto same_bytes = [&](const Element& e) { return element.tile_crc != 0 && e.tile_crc == element.tile_crc; };
    if (std::any_of(list.items.begin(), same_version, same_bytes)) return false;

    if (same_version != list.items.end()) {
      if (keep_existing) return false;
      // The version keeps its number, so the write below replaces its record instead of leaving
      // the old one behind with no entry in the list.
      element.version_id = same_version->version_id;
      *same_version = element;
    } else {
      // The empty version has the number 0 and the others count up from 1: with 0, 3 and 1 in the
      // list the next is 4, and in an empty list it is 1. Gaps below the largest number are not
      // filled.
      const int largest_id = list.items.empty() ? 0 : std::ranges::max(list.items, {}, &Element::version_id).version_id;
      const int id = value.facts.version.empty() ? 0 : largest_id + 1;
      // The list's own key uses kVersionListId, so the numbers of versions end below it. Nothing
      // has been written at this point, so a refusal leaves the records as they were.
      if (id >= TBerkeleyDBKey::kVersionListId) return false;
      element.version_id = static_cast<uint16_t>(id);
      list.items.push_back(element);
    }
    // Both writes share the transaction, as an entry without its record, or a record without its
    // entry, is a version that cannot be loaded.
    database.Write(TBerkeleyDBVersionedMetaKey(tile), list.Serialize(), transaction);
    database.Write(TBerkeleyDBVersionedKey(tile, element.version_id), record, transaction);
    return true;
  });
}

bool TTileStorageBerkeleyDBHelper::DeleteTile(const std::string& file, TPoint tile, const std::string& version) {
  if (!FileExists(environment_->GetRootPath() + file)) return false;
  return environment_->Change(file, [&](TBerkeleyDB& database, __db_txn* transaction) {
    if (!versioned_) return database.Del({tile}, transaction);

    bool was_damaged = false;
    VersionList list = ReadListForChange(database, tile, transaction, was_damaged);
    const auto element = FindVersion(list.items, {version});
    if (element != list.items.end()) {
      database.Del(TBerkeleyDBVersionedKey(tile, element->version_id), transaction);
      // The last entry fills the gap: deleting a from a, b, c leaves c, b. The order of the list
      // therefore carries no meaning.
      std::swap(*element, list.items.back());
      list.items.pop_back();
    } else if (!was_damaged) {
      return false;
    }
    // The list is empty here when its last version has gone or when it was damaged. Its record is
    // then deleted, as an absent list reads as an empty one.
    if (list.items.empty()) return database.Del(TBerkeleyDBVersionedMetaKey(tile), transaction);
    database.Write(TBerkeleyDBVersionedMetaKey(tile), list.Serialize(), transaction);
    return true;
  });
}

bool TTileStorageBerkeleyDBHelper::ReadRecords(const std::string& file, const std::function<bool(TBerkeleyDB&)>& read) {
  // What fails here has been read twice. Even so it may be another program's record that is still being written, so
  // it stays as it is; a save in its place replaces it.
  try {
    // ReadOnce logs what it refuses before it raises EBerkeleyDBRefused, so that handler is
    // silent. It has to stand ahead of the one for EBerkeleyDBBadValue, which would log the same
    // thing again.
    return environment_->Read(file, read);
  } catch (const EBerkeleyDBChanging&) {
    // Nothing is wrong with the file, and the next read will most likely find the record settled.
  } catch (const EBerkeleyDBRefused&) {
  } catch (const EBerkeleyDBBadValue& error) {
    Log(error);
  } catch (const EBerkeleyDBExeption& error) {
    Log(error);
  }
  return false;
}

std::optional<TBerkeleyDBKey> TTileStorageBerkeleyDBHelper::FindKey(TBerkeleyDB& database, const std::string& file,
                                                                    TPoint tile, const BerkeleyVersion& version) const {
  // No record is looked for here, so in a plain file having a key does not mean that the tile is
  // there.
  if (!versioned_) return TBerkeleyDBKey{tile};
  VersionList list = ReadListOnce(database, file, tile);
  const auto element = FindVersion(list.items, version);
  if (element == list.items.end()) return std::nullopt;
  return TBerkeleyDBVersionedKey(tile, element->version_id);
}

std::optional<TBerkeleyDBValue> TTileStorageBerkeleyDBHelper::LoadTile(const std::string& file, TPoint tile,
                                                                       const BerkeleyVersion& version) {
  std::optional<TBerkeleyDBValue> value;
  ReadRecords(file, [&](TBerkeleyDB& database) {
    if (const auto key = FindKey(database, file, tile, version)) value = ReadValueOnce(database, file, *key);
    return value.has_value();
  });
  return value;
}

std::optional<BerkeleyTileFacts> TTileStorageBerkeleyDBHelper::LoadTileInfo(const std::string& file, TPoint tile,
                                                                            const BerkeleyVersion& version) {
  // Enough for the texts that tiles have, and read in whole pages anyway.
  constexpr size_t kFactsBytes = 256;
  std::optional<BerkeleyTileFacts> facts;
  if (!versioned_) {
    ReadRecords(file, [&](TBerkeleyDB& database) {
      auto found = ReadOnce(
          database, file, {tile},
          [](const TBerkeleyDB::Prefix& record) { return TBerkeleyDBValue::ParseFacts(record.bytes, record.size); },
          kFactsBytes);
      // The outer optional is empty when there is no record, the inner one when the prefix ends
      // before both texts do. A prefix of 256 bytes has 236 left after the fixed fields, which is
      // 116 UTF-16 units for the two texts besides their terminators; longer texts cost a read of
      // the whole record.
      if (found && !*found) {
        if (auto value = ReadValueOnce(database, file, {tile})) found = std::move(value->facts);
      }
      if (found) facts = std::move(*found);
      return facts.has_value();
    });
    return facts;
  }
  ReadRecords(file, [&](TBerkeleyDB& database) {
    VersionList list = ReadListOnce(database, file, tile);
    if (const auto element = FindVersion(list.items, version); element != list.items.end()) facts = element->facts;
    return facts.has_value();
  });
  return facts;
}

bool TTileStorageBerkeleyDBHelper::IsTileExists(const std::string& file, TPoint tile, const BerkeleyVersion& version) {
  // A damaged record is no tile: a marker may take its place.
  return ReadRecords(file, [&](TBerkeleyDB& database) {
    const auto key = FindKey(database, file, tile, version);
    // The whole record is read and its checksum tested, so an entry in the list is not enough.
    return key && ReadValueOnce(database, file, *key).has_value();
  });
}

std::vector<std::string> TTileStorageBerkeleyDBHelper::LoadTileVersions(const std::string& file, TPoint tile) {
  std::vector<std::string> versions;
  if (!versioned_) return versions;
  ReadRecords(file, [&](TBerkeleyDB& database) {
    // The loop holds a reference to a member of the temporary list, which keeps the list alive, so
    // its texts can be moved out.
    for (Element& element : ReadListOnce(database, file, tile).items) {
      versions.push_back(std::move(element.facts.version));
    }
    return !versions.empty();
  });
  return versions;
}

std::vector<TPoint> TTileStorageBerkeleyDBHelper::GetTileExistsArray(const std::string& file) {
  std::vector<TPoint> tiles;
  ReadRecords(file, [&](TBerkeleyDB& database) {
    // The keys of one tile are adjacent.
    for (const TBerkeleyDBKey& key : database.CreateExistsKeyArray()) {
      // Leaves out the file's own meta record and the lists of versions. This goes by keys alone,
      // so a tile whose record is damaged is still named.
      if (key.point == TBerkeleyDBMetaKey().point || key.version_id == TBerkeleyDBKey::kVersionListId) continue;
      if (tiles.empty() || tiles.back() != key.point) tiles.push_back(key.point);
    }
    return !tiles.empty();
  });
  return tiles;
}

}  // namespace zav
