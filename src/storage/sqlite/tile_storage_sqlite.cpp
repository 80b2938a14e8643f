/*
 * Leads each request for a tile to the database file that holds it. A place becomes a file name in
 * FileOf, HandlerOf gets the handler for that name from the shared file list, and the handler does
 * the work inside the file. In MBTiles the versions lie in separate files, so looking for an older
 * version, moving a tile to another version and listing versions are done here across files, while
 * in the own schema one handler does them. Single reads try the memory cache first, and successful
 * changes are announced after the file has been changed.
 */
#include "storage/sqlite/tile_storage_sqlite.h"

#include <algorithm>

#include "core/io/files.h"
#include "core/text/format.h"
#include "storage/naming/file_name_iterator.h"

namespace zav {
namespace {

// Tiles along one side of an own-schema file. GetTileRectInfo steps by it, so a value above the
// real block size would pass over whole files.
constexpr int kBlockSide = 256;

// Names come back relative to `folder`, so callers put the folder in front again before opening a
// file.
Ref<IFileNameIterator> DatabaseFiles(const std::string& folder) {
  return FolderWithSubfolders(FoldersByLevels(10), EntriesByMasks({"*.sqlitedb"}, true))(folder, "");
}

bool ShowsPrevious(const Ref<IMapVersionInfo>& version) { return version && version->GetShowPrevVersion(); }

// Walks the tiles of all database files, one file at a time. It opens its own handlers instead of
// taking them from the storage's file list. A null fetcher_ means that the next file has to be
// opened.
class TEnumTileInfoBySQLite final : public IEnumTileInfo {
 public:
  TEnumTileInfoBySQLite(Ref<ITileStorageSQLiteHolder> holder, bool ignore_tne)
      : holder_(std::move(holder)), files_(DatabaseFiles(holder_->GetSetup().path)), ignore_tne_(ignore_tne) {}

  std::optional<TTileInfo> Next() override {
    // A file without further tiles clears the fetcher, so the next pass opens another file. A tile
    // left out because of ignore_tne_ keeps the fetcher, and the next pass reads on in the same
    // file.
    while (fetcher_ || OpenNextFile()) {
      auto tile = fetcher_->FetchNext(file_);
      if (!tile) fetcher_ = nullptr;
      if (tile && !(ignore_tne_ && tile->InfoType == TTileInfoType::kTneExists)) return tile;
    }
    return std::nullopt;
  }

 private:
  bool OpenNextFile() {
    while (!fetcher_) {
      const auto name = files_->Next();
      if (!name) return false;
      const auto parsed = holder_->GetSetup().name_generator->GetTilePoint(*name);
      // Files whose names the generator can't parse are passed over, and so are files that fail to
      // open, since the loop runs until there is a fetcher.
      if (!parsed) continue;
      // The place parsed from the file name goes to every FetchNext call for this file.
      file_ = {parsed->tile, parsed->zoom, holder_->GetVersionInfo(parsed->version)};
      fetcher_ =
          TTileStorageSQLiteHandler::Open(holder_, files_->GetRootFolderName() + *name, false, SqliteUse::kWholeFile);
    }
    return true;
  }

  const Ref<ITileStorageSQLiteHolder> holder_;
  const Ref<IFileNameIterator> files_;
  const bool ignore_tne_;
  TilePlace file_;
  Ref<ITileStorageSQLiteHandler> fetcher_;
};

}  // namespace

// files_ is built from IsMBtiles(), which reads holder_, and from version_folders_, so both must
// stay declared before it. In the own schema the file list gets no version folders.
TTileStorageSQLite::TTileStorageSQLite(const Ref<ITileStorageSQLiteHolder>& holder,
                                       const Ref<ITileInfoBasicMemCache>& mem_cache,
                                       const Ref<INotifierTime>& time_notifier)
    : CachingStorage(kAllAbilities, holder->GetSetup(), mem_cache),
      holder_(holder),
      version_folders_(MakeRef<TMapVersionsBySubfolders>(setup_.path)),
      files_(holder, time_notifier, IsMBtiles() ? version_folders_ : nullptr) {
  Assert(setup_.name_generator);
}

std::string TTileStorageSQLite::FileOf(const TilePlace& place) const {
  const Zoom zoom = place.zoom;
  // The zoom is checked first, so the converter is not asked for the grid of a zoom above its
  // maximum.
  if (zoom > setup_.converter->GetMaxZoom() || !setup_.converter->TileRectAtZoom(zoom).Contains(place.tile)) return {};
  const auto name = setup_.name_generator->GetTileFileName(place.tile, zoom, place.version);
  return name ? setup_.path + *name : std::string();
}

std::string TTileStorageSQLite::GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) {
  return FileOf({tile, zoom, version});
}

Ref<ITileStorageSQLiteHandler> TTileStorageSQLite::HandlerOf(const TilePlace& place, Access access) {
  const std::string file = FileOf(place);
  if (file.empty()) return nullptr;
  auto handler = files_.Get(file, access);
  // A save may have started a new version, so its text is added to the known ones, where
  // FindInOlderFiles and GetListOfTileVersions will find it.
  if (handler && IsMBtiles() && access == Access::kCreate) version_folders_->AddVersion(StoreStringOf(place.version));
  return handler;
}

// Asks the tile's own file first, where the handler itself can fall back to an earlier version.
// Only if that gives nothing are the files of older versions searched, which applies to MBTiles
// alone. Null means that no file had an answer.
Ref<ITileInfoBasic> TTileStorageSQLite::Find(const TilePlace& place, bool use_previous, bool with_data) {
  const auto handler = HandlerOf(place, Access::kRead);
  if (auto info = handler ? handler->GetTileInfo(place, use_previous, with_data) : nullptr) return info;
  return use_previous ? FindInOlderFiles(place, with_data) : nullptr;
}

Ref<ITileInfoBasic> TTileStorageSQLite::FindInOlderFiles(const TilePlace& place, bool with_data) {
  if (!IsMBtiles() || !setup_.name_generator->GetWithVersionFolder()) return nullptr;
  const auto own = place.version ? std::optional(StoreStringOf(place.version)) : std::nullopt;
  for (const std::string& text : version_folders_->GetOlderVersions(own)) {
    // The first answer wins, so the order of GetOlderVersions decides which version is shown.
    // Passing false for use_previous keeps each Find to one file; otherwise every step would start
    // this search again.
    if (auto info = Find({place.tile, place.zoom, holder_->GetVersionInfo(text)}, false, with_data)) return info;
  }
  return nullptr;
}

Ref<ITileInfoBasic> TTileStorageSQLite::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                    TTileInfoWants wants) {
  if (auto cached = Recall(tile, zoom, version, wants)) return cached;
  Ref<ITileInfoBasic> info =
      CanRead() ? Find({tile, zoom, version}, ShowsPrevious(version), wants & tiwData) : not_exists_;
  // A miss becomes an object that carries the requested version, so the caller gets an info rather
  // than null. Misses go through Remember as well.
  if (!info) info = MakeRef<TTileInfoBasicNotExists>(version);
  return Remember(tile, zoom, version, info);
}

Ref<ITileRectInfo> TTileStorageSQLite::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  return MakeRectInfo(rect, zoom, version, [&](const TRect& area, Zoom level, TArrayOfTileInfoShortInternal& items) {
    std::ranges::fill(items, TTileInfoShortInternal{});
    // At zoom 3 an MBTiles step is 8, the whole grid, so a single file is asked. In the own schema
    // the start is rounded down to a block corner: columns 300 to 599 give x = 256 and 512, thus
    // two files across. Each handler gets the full area and the same array to fill.
    const int step = IsMBtiles() ? 1 << level : kBlockSide;
    for (int x = area.Left / step * step; x < area.Right; x += step) {
      for (int y = area.Top / step * step; y < area.Bottom; y += step) {
        const auto handler = HandlerOf({{x, y}, level, version}, Access::kRead);
        if (handler) handler->GetTileRectInfo(area, level, version, ShowsPrevious(version), items);
      }
    }
  });
}

void TTileStorageSQLite::SetMapVersionConfig(const Ref<IMapVersionConfig>& config) {
  // The configuration can be replaced while another thread is saving, so both sides take
  // config_lock_.
  WriteLock lock(config_lock_);
  version_config_ = config;
}

bool TTileStorageSQLite::SkipsUnchangedTiles() const {
  ReadLock lock(config_lock_);
  return version_config_ && version_config_->GetDontKeepIfSameAsPrevVersion();
}

bool TTileStorageSQLite::SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                                  const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                                  TSaveTileFlags flags) {
  if (!CanWrite()) return false;
  if (SkipsUnchangedTiles()) flags |= stfCheckPrevVersion;
  // A marker is saved as null data, which the size comparison below counts as 0 bytes.
  const TSaveTileAllData save{{tile, zoom, version}, load_date, content_type, IsMarker(data) ? nullptr : data, flags};
  if (flags & stfCheckPrevVersion) {
    // Sameness is judged by size alone: with 1200 bytes in both the older file and the new data,
    // nothing is written and the result is false. In the own schema this search finds nothing, and
    // the flag goes on to the handler within `save`.
    const auto older = FindInOlderFiles(save.place, false);
    if (older && older->GetSize() == (save.data ? save.data->Bytes().size() : 0)) return false;
  }
  const auto handler = HandlerOf(save.place, Access::kCreate);
  if (!handler || !handler->SaveTile(save)) return false;
  AnnounceSaved(tile, zoom, version, load_date, content_type ? content_type : setup_.content_type, data);
  return true;
}

bool TTileStorageSQLite::DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                    bool only_if_same_as_prev_version) {
  TDeleteTileAllData request{{tile, zoom, version}, only_if_same_as_prev_version};
  const std::string file = FileOf(request.place);
  if (!CanDelete() || file.empty()) return false;
  if (FileExists(file)) {
    if (IsMBtiles() && only_if_same_as_prev_version) {
      // An MBTiles handler works on one file, so the older tile's size is looked up here and
      // handed over in the request. Without an older tile there is nothing to be the same as, and
      // the tile stays.
      const auto older = FindInOlderFiles(request.place, false);
      if (!older) return false;
      request.previous_size = older->GetSize();
    }
    const auto handler = HandlerOf(request.place, Access::kChange);
    if (!handler || !handler->DeleteTile(request)) return false;
  }
  AnnounceRemoved(tile, zoom, version);
  return true;
}

bool TTileStorageSQLite::SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                                        const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) {
  Assert(old_version && new_version);
  if (!CanWrite() || SameText(old_version->GetStoreString(), new_version->GetStoreString())) return false;
  const TilePlace from{tile, zoom, old_version};
  if (IsMBtiles()) {
    if (!MoveBetweenFiles(from, {tile, zoom, new_version}, flags)) return false;
  } else {
    const auto handler = HandlerOf(from, Access::kChange);
    if (!handler || !handler->SetTileVersion(from, new_version, flags)) return false;
  }
  // The cache may still hold an earlier answer for the new version, such as a miss, which the move
  // has made outdated.
  Forget(tile, zoom, new_version);
  AnnounceRemoved(tile, zoom, old_version);
  return true;
}

bool TTileStorageSQLite::MoveBetweenFiles(const TilePlace& from, const TilePlace& to, TSetTileVersionFlags flags) {
  // With one file for both versions, the delete at the end would hit the place just saved.
  if (SameText(FileOf(from), FileOf(to))) return false;
  const Ref<ITileInfoBasic> info = Find(from, false, true);
  if (!info) return false;
  // The source is opened for changing before the target is created, so a source that can't be
  // changed leaves no new file behind.
  const auto source = HandlerOf(from, Access::kChange);
  const auto target = source ? HandlerOf(to, Access::kCreate) : nullptr;
  const auto with_data = RefCast<ITileInfoWithData>(info);
  const TSaveTileAllData save{to, info->GetLoadDate(), info->GetContentType(),
                              with_data ? with_data->GetTileData() : nullptr,
                              flags & svfReplaceExisting ? TSaveTileFlags{} : stfKeepExisting};
  // Saving comes before deleting, so a failed save leaves the tile in its old file.
  if (!target || !target->SaveTile(save)) return false;
  source->DeleteTile({from});
  return true;
}

Ref<IMapVersionListStatic> TTileStorageSQLite::GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                                     const Ref<IMapVersionInfo>& version) {
  if (!CanRead()) return nullptr;
  std::vector<Ref<IMapVersionInfo>> versions;
  if (IsMBtiles()) {
    for (const std::string& text : version_folders_->GetOlderVersions(std::nullopt)) {
      // Without version folders in the names only the empty version text is tried, so one file is
      // not listed under several versions.
      if (!text.empty() && !setup_.name_generator->GetWithVersionFolder()) continue;
      const TilePlace place{tile, zoom, holder_->GetVersionInfo(text)};
      if (const auto info = Find(place, false, false); info && info->GetIsExists()) versions.push_back(place.version);
    }
  } else if (const auto handler = HandlerOf({tile, zoom, version}, Access::kRead)) {
    versions = handler->GetListOfTileVersions(tile);
  }
  return versions.empty() ? nullptr : MakeRef<TMapVersionListStatic>(std::move(versions));
}

Ref<IEnumTileInfo> TTileStorageSQLite::ScanTiles(bool ignore_tne) {
  return MakeRef<TEnumTileInfoBySQLite>(holder_, ignore_tne);
}

bool TTileStorageSQLite::ShrinkFiles(const std::function<void(const std::string&)>& message,
                                     const std::function<bool()>& cancelled) {
  bool any = false;
  const auto files = DatabaseFiles(setup_.path);
  while (const auto name = files->Next()) {
    const std::string file = setup_.path + *name;
    message(file);
    if (cancelled()) break;
    const auto before = GetFileAttrEx(file);
    // The handler lives until the end of this if and else chain. It must be released before
    // "closed" is reported and before the new size is read below.
    if (const auto handler = TTileStorageSQLiteHandler::Open(holder_, file, true, SqliteUse::kWholeFile); !handler) {
      message("not opened");
    } else if (handler->Vacuum(cancelled)) {
      any = true;
      message("done");
    }
    message("closed");
    if (cancelled()) break;

    const auto after = GetFileAttrEx(file);
    if (!before || !after) continue;
    // A file that went from 8192 to 4096 bytes gives two messages, an unchanged one a single
    // message with its size.
    if (before->size != after->size) message(Format("%d bytes before", before->size));
    message(Format(before->size != after->size ? "%d bytes after" : "%d bytes", after->size));
  }
  return any;
}

}  // namespace zav
