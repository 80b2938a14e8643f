/*
 * Serves tiles out of pairs of files, one for the tiles of a block and a twin for its
 * tile-not-exists markers. GetTileInfo asks Recall first, then the tile file, then the marker
 * file, so the tile wins where both hold the same place. A save or delete changes the pair, is
 * announced and then counted by CountCommit. GetHelper makes the helper when it is first needed;
 * Sync, run by that count or by the idle check, lets go of it when the helper has nothing more to
 * sync. An operation therefore takes its own reference from GetHelper and does not touch helper_
 * itself.
 */
#include "storage/berkeley/tile_storage_berkeley.h"

#include <deque>

#include "core/io/files.h"
#include "storage/naming/file_name_iterator.h"

namespace zav {
namespace {

// Without a version the second field, or_newest, is true; otherwise the version itself decides it.
BerkeleyVersion Wanted(const Ref<IMapVersionInfo>& version) {
  return {std::string(StoreStringOf(version)), !version || version->GetShowPrevVersion()};
}

// A record without bytes in a tile file is no tile, and no marker either: markers live in their own files.
bool IsTile(const BerkeleyTileFacts& facts) { return facts.size > 0; }

}  // namespace

// Goes through the files one at a time: NextFile queues the places of a file, and Next reads a
// record only when its turn comes, so memory holds the places of one file and not their tiles.
class TTileStorageBerkeleyDB::TEnumTileInfoByBerkeleyDB final : public IEnumTileInfo {
 public:
  TEnumTileInfoByBerkeleyDB(Ref<TTileStorageBerkeleyDB> storage, Ref<IFileNameIterator> files)
      : storage_(std::move(storage)), files_(std::move(files)) {}

  std::optional<TTileInfo> Next() override {
    try {
      while (storage_->CanRead() && (!places_.empty() || NextFile())) {
        const auto [tile, version] = std::move(places_.front());
        // Off the queue before the read, so that a record that throws is already passed when Next
        // is called again.
        places_.pop_front();
        auto value = storage_->GetHelper()->LoadTile(file_, tile, {version});
        // Nothing comes back if the record went after its place was queued. A tile file's record
        // without data is skipped too, while in a marker file such a record is just what is
        // wanted.
        if (value && (markers_ || value->data)) return Describe(tile, *value);
      }
      return std::nullopt;
    } catch (const std::exception& error) {
      storage_->global_->LogErrorMessage(ExceptionClassName(error) + ": " + error.what());
      throw;
    }
  }

 private:
  bool NextFile() {
    while (places_.empty()) {
      const auto file = files_->Next();
      if (!file) return false;
      // The masks of ScanTiles look only at the extension, so a file whose name stands for no
      // block can turn up here and is passed over.
      const auto block = storage_->setup_.name_generator->GetTilePoint(*file);
      if (!block) continue;
      // These three are set before the queue is filled: if a read below throws, the places queued
      // so far still go with the right file, kind and zoom.
      file_ = *file;
      markers_ = file_.ends_with(storage_->MarkerExt());
      zoom_ = block->zoom;
      const auto helper = storage_->GetHelper();
      // In a versioned file a tile stored in three versions gives three places, so Next returns it
      // three times.
      for (const TPoint tile : helper->GetTileExistsArray(file_)) {
        if (!storage_->versioned_) places_.emplace_back(tile, "");
        for (std::string& version : helper->LoadTileVersions(file_, tile))
          places_.emplace_back(tile, std::move(version));
      }
    }
    return true;
  }

  // A marker passes on only its date and version; content type, data and size are left blank.
  TTileInfo Describe(TPoint tile, const TBerkeleyDBValue& value) const {
    return {.Tile = tile,
            .LoadDate = value.facts.date,
            .VersionInfo = storage_->VersionOf(value.facts),
            .ContentType = markers_ ? nullptr : storage_->content_types_->GetInfo(value.facts.content_type),
            .Data = markers_ ? nullptr : value.data,
            .Size = markers_ ? 0 : static_cast<uint32_t>(value.facts.size),
            .Zoom = zoom_,
            .InfoType = markers_ ? TTileInfoType::kTneExists : TTileInfoType::kExists};
  }

  const Ref<TTileStorageBerkeleyDB> storage_;
  const Ref<IFileNameIterator> files_;
  std::string file_;
  bool markers_ = false;  // Whether `file_` holds markers.
  Zoom zoom_ = 0;
  std::deque<std::pair<TPoint, std::string>> places_;  // The tiles and versions that are left in `file_`.
};

TTileStorageBerkeleyDB::TTileStorageBerkeleyDB(const StorageSetup& setup, bool versioned, const Services& services,
                                               const TTileStorageBerkeleyDBConfigStatic& config)
    : CachingStorage(config.IsReadOnly ? kReadOnlyAbilities : kAllAbilities, setup, services.mem_cache),
      versioned_(versioned),
      config_(config),
      global_(services.global),
      content_types_(services.content_types),
      idle_check_(MakeRef<TListenerTTLCheck>(config.SyncInterval, [this] { Sync(); })),
      on_time_(services.time_notifier, idle_check_) {
  // FilesOf and the enumerator use the generator without a check, so a cache type without a naming
  // scheme can't be served here.
  Assert(global_ && setup_.name_generator);
}

// The generator gets no version, so all versions of a tile share one pair of files and are told
// apart only by the records inside.
TTileStorageBerkeleyDB::BlockFiles TTileStorageBerkeleyDB::FilesOf(TPoint tile, Zoom zoom) const {
  const std::string name = setup_.name_generator->GetTileFileName(tile, zoom, nullptr).value();
  return {name + std::string(TileExt()), name + std::string(MarkerExt())};
}

std::string TTileStorageBerkeleyDB::GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>&, bool) {
  return setup_.path + FilesOf(tile, zoom).tiles;
}

// Built from the record's own text, so that a caller who would take the newest version learns
// which one was found.
Ref<IMapVersionInfo> TTileStorageBerkeleyDB::VersionOf(const BerkeleyTileFacts& facts) const {
  return setup_.version_factory->CreateByStoreString(facts.version, false);
}

Ref<ITileInfoBasic> TTileStorageBerkeleyDB::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                        TTileInfoWants wants) {
  if (auto cached = Recall(tile, zoom, version, wants)) return cached;
  // A storage that can't be read answers with not_exists_ and makes no helper for it.
  return Remember(tile, zoom, version, CanRead() ? Load(tile, zoom, version, wants == kWantsEverything) : not_exists_);
}

Ref<ITileInfoBasic> TTileStorageBerkeleyDB::Load(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                 bool with_data) {
  const BlockFiles files = FilesOf(tile, zoom);
  const BerkeleyVersion wanted = Wanted(version);
  const auto helper = GetHelper();
  if (with_data) {
    // A record without data falls through to the marker file, as a size of 0 does in the other
    // branch.
    if (const auto value = helper->LoadTile(files.tiles, tile, wanted); value && value->data) {
      return MakeRef<TTileInfoBasicExistsWithTile>(value->data, content_types_->GetInfo(value->facts.content_type),
                                                   VersionOf(value->facts), value->facts.date);
    }
  } else if (const auto facts = helper->LoadTileInfo(files.tiles, tile, wanted); facts && IsTile(*facts)) {
    return MakeRef<TTileInfoBasicExists>(facts->size, content_types_->GetInfo(facts->content_type), VersionOf(*facts),
                                         facts->date);
  }
  // The answer carries the version that was asked for, not the marker's own; only the date is
  // taken from the record.
  if (const auto marker = helper->LoadTileInfo(files.markers, tile, wanted)) {
    return MakeRef<TTileInfoBasicTNE>(version, marker->date);
  }
  return MakeRef<TTileInfoBasicNotExists>(version);
}

bool TTileStorageBerkeleyDB::SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                                      const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                                      TSaveTileFlags flags) {
  if (!CanWrite()) return false;
  const BlockFiles files = FilesOf(tile, zoom);
  const std::string text(StoreStringOf(version));
  const bool keep_existing = flags & stfKeepExisting;
  const auto helper = GetHelper();

  // The new record is written first, so that a failure in between loses nothing.
  if (IsMarker(data)) {
    // The flag keeps a marker from replacing a tile, but not a tile from replacing a marker: the
    // other branch applies it to the tile file alone.
    if (keep_existing && helper->IsTileExists(files.tiles, tile, {text})) return false;
    const bool saved = helper->SaveTile(files.markers, tile, true, {{0, load_date, text, ""}, nullptr});
    // The marker is saved with keep-existing set, so false may just mean that one was there
    // already, and IsTileExists finds that out. The tile is deleted only once a marker stands in
    // its place. With an old marker and a tile, saved is false and replaced_tile true, which is a
    // change to announce; with the old marker alone nothing changed, and the call returns false.
    const bool replaced_tile =
        (saved || helper->IsTileExists(files.markers, tile, {text})) && helper->DeleteTile(files.tiles, tile, text);
    if (!saved && !replaced_tile) return false;
  } else {
    CheckContentType(content_type);
    const TBerkeleyDBValue value{{data->Size(), load_date, text, content_type->GetContentType()}, data};
    // A tile that was not written leaves the marker as it was, and nothing is announced or
    // counted.
    if (!helper->SaveTile(files.tiles, tile, keep_existing, value)) return false;
    helper->DeleteTile(files.markers, tile, text);
  }
  AnnounceSaved(tile, zoom, version, load_date, setup_.content_type, data);
  CountCommit();
  return true;
}

bool TTileStorageBerkeleyDB::DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) {
  if (!CanDelete()) return false;
  const BlockFiles files = FilesOf(tile, zoom);
  const std::string text(StoreStringOf(version));
  // Stays false when an exception cuts the block below short, so that no removal is announced that
  // did not take place.
  bool deleted = false;
  IgnoreErrors([&] {
    const auto helper = GetHelper();
    deleted = helper->DeleteTile(files.tiles, tile, text) || helper->DeleteTile(files.markers, tile, text);
  });
  if (!deleted) return false;
  AnnounceRemoved(tile, zoom, version);
  CountCommit();
  return true;
}

// Lists the tile file only, so a version that has just a marker is left out. Null means either
// that the storage can't be read or that no record has a version text.
Ref<IMapVersionListStatic> TTileStorageBerkeleyDB::GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                                         const Ref<IMapVersionInfo>& version) {
  if (!CanRead()) return nullptr;
  std::vector<Ref<IMapVersionInfo>> versions;
  for (const std::string& text : GetHelper()->LoadTileVersions(FilesOf(tile, zoom).tiles, tile)) {
    // Each listed version takes over or_newest from the request, which is true when no version was
    // given.
    if (!text.empty()) versions.push_back(setup_.version_factory->CreateByStoreString(text, Wanted(version).or_newest));
  }
  return versions.empty() ? nullptr : MakeRef<TMapVersionListStatic>(std::move(versions));
}

Ref<ITileRectInfo> TTileStorageBerkeleyDB::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  // A row's run of tiles in one block asks the disk once whether the block's files are there.
  std::optional<TPoint> block;
  BlockFiles present;
  const BerkeleyVersion wanted = Wanted(version);
  // The callback refers to the locals above, so it must not be kept for use after this method
  // returns.
  return MakeRectInfo(rect, zoom, version, TileByTile([&](TPoint tile, Zoom level) -> Ref<ITileInfoBasic> {
                        // Shifting by 8 gives the block: X 255 lies in block 0 and X 256 in block
                        // 1. The first tile differs from the empty optional, so the files are
                        // looked up for it as well. A file that isn't there gets its name cleared,
                        // and find then answers without the helper.
                        if (const TPoint own{tile.X >> 8, tile.Y >> 8}; std::exchange(block, own) != own) {
                          present = FilesOf(tile, level);
                          for (std::string* file : {&present.tiles, &present.markers}) {
                            if (!FileExists(setup_.path + *file)) file->clear();
                          }
                        }
                        // Takes the helper anew for each look, which also marks the storage as
                        // used throughout a long walk.
                        const auto find = [&](const std::string& file) {
                          return file.empty() ? std::nullopt : GetHelper()->LoadTileInfo(file, tile, wanted);
                        };
                        // Only the existence, the date and the version asked for are filled in;
                        // the size is given as 0 even though the record has one.
                        if (const auto facts = find(present.tiles); facts && IsTile(*facts))
                          return MakeRef<TTileInfoBasicExists>(0, nullptr, version, facts->date);
                        if (const auto facts = find(present.markers))
                          return MakeRef<TTileInfoBasicTNE>(version, facts->date);
                        return nullptr;
                      }));
}

// The enumerator holds a reference to this storage, so the scan can go on after the caller has let
// go of it.
Ref<IEnumTileInfo> TTileStorageBerkeleyDB::ScanTiles(bool ignore_tne) {
  std::vector<std::string> masks{'*' + std::string(TileExt())};
  if (!ignore_tne) masks.push_back('*' + std::string(MarkerExt()));
  const auto walk = FolderWithSubfolders(FoldersByLevels(10), EntriesByMasks(std::move(masks), true));
  return MakeRef<TEnumTileInfoByBerkeleyDB>(this, walk(setup_.path, ""));
}

Ref<ITileStorageBerkeleyDBHelper> TTileStorageBerkeleyDB::GetHelper() {
  idle_check_->UpdateUseTime();
  // Threads that arrive together get the same helper. The reference returned keeps it alive even
  // if Sync clears helper_ in the meantime.
  WriteLock lock(helper_lock_);
  if (!helper_) {
    helper_ = MakeRef<TTileStorageBerkeleyDBHelper>(global_, setup_.converter->GetProjectionEPSG(), versioned_,
                                                    setup_.path, config_);
  }
  return helper_;
}

// With CommitsCountToSync at 3, the third save or delete runs Sync, which starts the count at 0
// again. Must be called without helper_lock_, since Sync takes it.
void TTileStorageBerkeleyDB::CountCommit() {
  if (++commits_ >= config_.CommitsCountToSync) Sync();
}

void TTileStorageBerkeleyDB::Sync() {
  WriteLock lock(helper_lock_);
  commits_ = 0;
  if (!helper_) return;
  // A positive result keeps the helper and counts as use, so that the idle check waits once more.
  // Otherwise it is dropped, and the next GetHelper makes another.
  if (helper_->Sync() > 0) {
    idle_check_->UpdateUseTime();
  } else {
    helper_ = nullptr;
  }
}

}  // namespace zav
