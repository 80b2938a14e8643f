/*
 * Keeps each tile as a file of its own under a root folder, with an empty file of another
 * extension as the marker for a tile known to be absent. The name generator turns tile, zoom and
 * version into a path without extension, and reads look there for the tile first and then for the
 * marker. If versions have folders, a read that finds nothing can go through the older ones, and
 * the outcome is remembered for a while per tile. Saves, deletions and version changes work under
 * the write lock, then forget those outcomes and tell the listeners.
 */
#include "storage/file/tile_storage_file_system.h"

#include <algorithm>

#include "archive/compression.h"
#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/format.h"
#include "core/text/text.h"
#include "platform/clock.h"
#include "storage/naming/file_name_iterator.h"
#include "storage/storage_log.h"

namespace zav {
namespace {

using platform::Files;

constexpr char kMarkerExt[] = ".tne";
constexpr char kLogName[] = "files.log";
constexpr int kMaxScanDepth = 10;

// The years 1601 to 9999; false for NaN.
bool IsFileTime(TDateTime date) { return date > -109205 && date < 2958466; }

// The later of the two dates counts: created 45000 and modified 44000 gives 45000. A date outside
// the file time range becomes 0.
TDateTime LoadDateOf(const platform::FileInfo& file) {
  const TDateTime date = std::max(file.created, file.modified);
  return IsFileTime(date) ? date : 0;
}

// The file's presence is the whole message, so it is never opened. A folder of that name is no
// marker.
Ref<ITileInfoBasic> ReadMarker(const std::string& name, const Ref<IMapVersionInfo>& version) {
  const auto file = GetFileAttrEx(name);
  return file && !file->is_folder ? MakeRef<TTileInfoBasicTNE>(version, LoadDateOf(*file)) : nullptr;
}

// Removes first and asks afterwards. A failed removal still counts as success if no file is there,
// so one that another program deleted meanwhile does no harm.
platform::Status RemoveIfThere(const std::string& name) {
  const platform::Status status = Files().Remove(name);
  return status.Ok() || !FileExists(name) ? platform::Status{} : status;
}

// A tile's file that could not be written. Still a SystemError, with the message that names that file.
class ETileFileNotWritten final : public platform::SystemError {
 public:
  // The original status is passed on to the base class, so handlers that look at the system's
  // error code still find it.
  ETileFileNotWritten(const platform::SystemError& cause, const std::string& name)
      : SystemError(cause.status(), name),
        message_(Format("Cannot create file \"%s\". %s", name, cause.status().Message())) {}

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  // Kept as a member because what() hands out a pointer into it.
  std::string message_;
};

// As WriteFileAtomically, but a file that cannot be made, written or put in its place raises with the tile's name.
void WriteTileFile(const std::string& name, ByteSpan bytes, TDateTime load_date) {
  try {
    // A load date that a file cannot carry is left out and does not make the save fail.
    WriteFileAtomically(name, bytes, {.utc_time = IsFileTime(load_date) ? std::optional(load_date) : std::nullopt});
  } catch (const platform::SystemError& error) {
    throw ETileFileNotWritten(error, name);
  }
}

}  // namespace

// Walks the file names lazily and reads one tile per step. It holds a reference to the storage, so
// a scan may outlive the caller's own.
class TTileStorageFileSystem::TEnumTileInfoByFileIterator final : public IEnumTileInfo {
 public:
  TEnumTileInfoByFileIterator(Ref<TTileStorageFileSystem> storage, Ref<IFileNameIterator> names)
      : storage_(std::move(storage)), names_(std::move(names)) {}

  // A file that cannot be read is logged and passed over like a stray name.
  std::optional<TTileInfo> Next() override {
    const StorageSetup& setup = storage_->setup_;
    while (const auto name = names_->Next()) {
      const auto parsed = setup.name_generator->GetTilePoint(*name);
      // If reading gets disabled during the scan, the remaining names are passed over without
      // touching the files, and the scan ends normally.
      if (!parsed || !storage_->CanRead()) continue;
      const Ref<IMapVersionInfo> version =
          parsed->version.empty() ? nullptr : setup.version_factory->CreateByStoreString(parsed->version, false);
      Ref<ITileInfoBasic> info;
      try {
        info = storage_->ReadScanned(setup.path + *name, version);
      } catch (const std::exception& error) {
        AppendStorageLog(setup.path + kLogName, Format("(scan)\t%s\t%s", *name, error.what()));
        continue;
      }
      // The file was listed but had gone by the time it was read.
      if (!info) continue;
      // A marker has no data part, so its Data stays nil.
      const auto with_data = RefCast<ITileInfoWithData>(info);
      return TTileInfo{.Tile = parsed->tile,
                       .LoadDate = info->GetLoadDate(),
                       .VersionInfo = version,
                       .ContentType = setup.content_type,
                       .Data = with_data ? with_data->GetTileData() : nullptr,
                       .Size = info->GetSize(),
                       .Zoom = parsed->zoom,
                       .InfoType = info->GetInfoType()};
    }
    return std::nullopt;
  }

 private:
  const Ref<TTileStorageFileSystem> storage_;
  const Ref<IFileNameIterator> names_;
};

TTileStorageFileSystem::TTileStorageFileSystem(StorageSetup setup, uint8_t compression_mode)
    : TTileStorageAbstract(kAllAbilities, std::move(setup)),
      gzip_(compression_mode == kCompressGzip),
      versions_(setup_.name_generator && setup_.name_generator->GetWithVersionFolder()
                    ? MakeRef<TMapVersionsBySubfolders>(setup_.path)
                    : nullptr) {
  // The rest of the class uses these without testing them.
  Assert(setup_.name_generator && setup_.version_factory && !setup_.path.empty());
  Assert(compression_mode == 0 || gzip_, "Tile files are plain or gzip");
}

void TTileStorageFileSystem::SetMapVersionConfig(const Ref<IMapVersionConfig>& config) {
  WriteLock lock(lock_);
  version_config_ = config;
}

// Takes lock_ itself, so it must not be called by code that already holds it for writing. SaveTile
// fetches the configuration before its write lock for that reason.
Ref<IMapVersionConfig> TTileStorageFileSystem::VersionConfig() const {
  ReadLock lock(lock_);
  return version_config_;
}

// The result has no extension, because tile and marker share the place and differ only in that. It
// is empty if the generator has no name for the tile.
TTileStorageFileSystem::Place TTileStorageFileSystem::PlaceOf(TPoint tile, Zoom zoom, std::string_view version) const {
  const auto name = setup_.name_generator->GetTileFileNameByStoreString(tile, zoom, version);
  return name ? Place(setup_.path + *name) : std::nullopt;
}

// Without version folders there is nothing older. A nil version is passed on as unset, which is
// not the same as an empty text.
std::vector<std::string> TTileStorageFileSystem::OlderVersions(const Ref<IMapVersionInfo>& version) const {
  if (!versions_) return {};
  return versions_->GetOlderVersions(version ? std::optional(StoreStringOf(version)) : std::nullopt);
}

Ref<ITileInfoBasic> TTileStorageFileSystem::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                        TTileInfoWants wants) {
  if (!CanRead()) return nullptr;
  const Place place = PlaceOf(tile, zoom, StoreStringOf(version));
  if (auto info = ReadPlace(place, version, wants)) return info;

  const Ref<IMapVersionConfig> config = VersionConfig();
  // Older versions are tried only if the place exists, versions have folders and the configuration
  // asks for it.
  if (!place || !versions_ || !config || !config->GetShowPrevVersion()) return not_exists_;
  if (auto info = ReadOlder(tile, zoom, version, wants, *config)) return info;
  return not_exists_;
}

// Finds the first older version that has a tile or a marker, in the order that OlderVersions
// gives. Say version 5 is asked for and 4 has nothing but 3 has a file: the first call tries 4 and
// 3 and remembers 3, and the next one opens 3 at once. The result carries the version found and
// not the one asked for.
Ref<ITileInfoBasic> TTileStorageFileSystem::ReadOlder(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                      TTileInfoWants wants, const IMapVersionConfig& config) {
  const VersionText asked = version ? VersionText(StoreStringOf(version)) : std::nullopt;
  const auto read = [&](const std::string& text) {
    return ReadPlace(PlaceOf(tile, zoom, text), config.GetVersionFactory()->CreateByStoreString(text, false), wants);
  };
  // There are two levels of optional. The outer one is empty if no fresh walk is known; the inner
  // one is empty if a walk is known to have found nothing, and then the folders are not tried
  // again.
  if (const auto walked = RecentWalk(tile, zoom, asked)) {
    if (!*walked) return nullptr;
    // Gone from there, it may be anywhere older.
    if (auto info = read(**walked)) return info;
  }
  for (const std::string& text : OlderVersions(version)) {
    if (auto info = read(text)) {
      RememberWalk(tile, zoom, asked, text);
      return info;
    }
  }
  // Misses are remembered too, since they cost the most: each older folder was tried.
  RememberWalk(tile, zoom, asked, std::nullopt);
  return nullptr;
}

std::optional<TTileStorageFileSystem::VersionText> TTileStorageFileSystem::RecentWalk(TPoint tile, Zoom zoom,
                                                                                      const VersionText& asked) const {
  ReadLock lock(walks_lock_);
  const auto walks = walks_.find({tile.X, tile.Y, zoom});
  if (walks == walks_.end()) return std::nullopt;
  const uint32_t now = platform::TickCount();
  for (const Walk& walk : walks->second) {
    // Two unset versions match each other, but an unset one never matches a text.
    if (walk.asked.has_value() == asked.has_value() && (!asked || SameText(*walk.asked, *asked))) {
      // The unsigned difference stays right when the tick counter wraps: 0x10 minus 0xFFFFFFF0
      // gives 0x20. An outdated walk is only ignored here, as the lock is shared; RememberWalk
      // replaces it.
      if (now - walk.tick >= kWalkHoldsMs) return std::nullopt;
      return walk.found;
    }
  }
  return std::nullopt;
}

void TTileStorageFileSystem::RememberWalk(TPoint tile, Zoom zoom, const VersionText& asked, const VersionText& found) {
  WriteLock lock(walks_lock_);
  // When full, the whole memory is dropped instead of picking out old entries. That costs some
  // repeated walks and no wrong answers.
  if (walk_count_ >= kMaxWalks) {
    walks_.clear();
    walk_count_ = 0;
  }
  std::vector<Walk>& walks = walks_[{tile.X, tile.Y, zoom}];
  // Leaves at most one walk per tile and asked version. The count goes down by what was erased, so
  // that it keeps matching the entries.
  walk_count_ -= std::erase_if(walks, [&](const Walk& walk) {
    return walk.asked.has_value() == asked.has_value() && (!asked || SameText(*walk.asked, *asked));
  });
  walks.push_back({asked, found, platform::TickCount()});
  ++walk_count_;
}

// Drops the walks for all asked versions of the tile, because a change in one version can alter
// what the newer ones fall back to.
void TTileStorageFileSystem::ForgetWalks(TPoint tile, Zoom zoom) {
  WriteLock lock(walks_lock_);
  if (const auto walks = walks_.find({tile.X, tile.Y, zoom}); walks != walks_.end()) {
    walk_count_ -= walks->second.size();
    walks_.erase(walks);
  }
}

Ref<ITileInfoBasic> TTileStorageFileSystem::ReadPlace(const Place& place, const Ref<IMapVersionInfo>& version,
                                                      TTileInfoWants wants) const {
  if (!place) return nullptr;
  // One lock covers both looks. With two, a save that replaces a marker by a tile could slip in
  // between, and the reader would see neither.
  ReadLock lock(lock_);
  if (auto info = ReadTile(*place + TileFileExt(), version, wants)) return info;
  return ReadMarker(*place + kMarkerExt, version);
}

// The name comes from the folder walk with its extension, which alone decides between marker and
// tile.
Ref<ITileInfoBasic> TTileStorageFileSystem::ReadScanned(const std::string& name,
                                                        const Ref<IMapVersionInfo>& version) const {
  ReadLock lock(lock_);
  return EndsText(name, kMarkerExt) ? ReadMarker(name, version) : ReadTile(name, version, kWantsEverything);
}

Ref<ITileInfoBasic> TTileStorageFileSystem::ReadTile(const std::string& name, const Ref<IMapVersionInfo>& version,
                                                     TTileInfoWants wants) const {
  // The size that a compressed tile will have is certain only once it is unpacked.
  if (!(wants & tiwData) && !(gzip_ && wants & tiwSize)) {
    const auto file = GetFileAttrEx(name);
    if (!file || file->is_folder) return nullptr;
    return MakeRef<TTileInfoBasicExists>(static_cast<uint32_t>(file->size), setup_.content_type, version,
                                         LoadDateOf(*file));
  }

  // Opening at once spares a second walk down the path.
  platform::Status status;
  const auto file = Files().Open(name, platform::OpenMode::kReadShared, status);
  if (!file) {
    // A missing file is an ordinary answer. A file that is there but cannot be opened raises, so
    // that it is not taken for a missing tile.
    if (status.NotFound() || !FileExists(name)) return nullptr;
    throw platform::SystemError(status, name);
  }
  const platform::FileInfo info = file->Info();
  Ref<IBinaryData> data = TBinaryDataByMemStream::CreateFromFile(*file, info.size);
  if (gzip_) data = DecompressToBinaryData(data);
  // Only a gzip tile whose size was wanted without its data gets here, and data is already
  // unpacked.
  if (!(wants & tiwData))
    return MakeRef<TTileInfoBasicExists>(data->Size(), setup_.content_type, version, LoadDateOf(info));
  return MakeRef<TTileInfoBasicExistsWithTile>(std::move(data), setup_.content_type, version, LoadDateOf(info));
}

// Remembers whether the last folder exists, because neighbouring tiles often share one. In a
// missing folder, a run of a hundred tiles costs a single look at the disk.
Ref<ITileRectInfo> TTileStorageFileSystem::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  std::string folder;
  bool folder_exists = false;
  const auto find = [&](TPoint tile, Zoom level) -> Ref<ITileInfoBasic> {
    const Place place = PlaceOf(tile, level, StoreStringOf(version));
    if (!place) return nullptr;
    if (std::string own = ExtractFilePath(*place); own != folder) {
      folder = std::move(own);
      folder_exists = DirectoryExists(folder);
    }
    // Asking for the load date alone keeps ReadTile to the file attributes, also for gzip tiles.
    return folder_exists ? ReadPlace(place, version, tiwLoadDate) : nullptr;
  };
  return MakeRectInfo(rect, zoom, version, TileByTile(find));
}

bool TTileStorageFileSystem::IsSameAsPrevious(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                              const Ref<IBinaryData>& data) const {
  for (const std::string& text : OlderVersions(version)) {
    // The first older version that has a tile or a marker decides, and the ones after it are not
    // looked at. ReadPlace takes lock_ for reading, so this must run before a save takes it for
    // writing.
    if (const auto info = ReadPlace(PlaceOf(tile, zoom, text), nullptr, tiwVersion)) {
      if (IsMarker(data)) return info->GetIsExistsTNE();
      return info->GetIsExists() && info->GetSize() == data->Bytes().size();
    }
  }
  return false;
}

bool TTileStorageFileSystem::SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                                      const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                                      TSaveTileFlags flags) {
  const Place place = PlaceOf(tile, zoom, StoreStringOf(version));
  if (!CanWrite() || !place) return false;
  const bool marker = IsMarker(data);
  std::string target = *place + TileFileExt();
  std::string other = *place + kMarkerExt;
  // From here on target is the kind being saved and other is the kind it replaces.
  if (marker) std::swap(target, other);
  // A tile hides a marker, so a tile is kept out by a tile only.
  const auto is_taken = [&] { return FileExists(target) || (marker && FileExists(other)); };
  // An early way out, before any comparing or packing. Another thread may save in the meantime, so
  // the same test is made again under the write lock, and that one decides.
  if (flags & stfKeepExisting && is_taken()) return false;
  if (!marker) CheckContentType(content_type);
  const Ref<IMapVersionConfig> config = VersionConfig();
  const bool check_previous = flags & stfCheckPrevVersion || (config && config->GetDontKeepIfSameAsPrevVersion());
  if (check_previous && IsSameAsPrevious(tile, zoom, version, data)) return false;

  // Packed before the lock is taken, so that readers do not wait for the compression. Markers are
  // never packed.
  const Ref<IBinaryData> content = gzip_ && !marker ? PackReversibly(data) : data;
  std::exception_ptr failure;  // Once the other file is gone, which the listeners must hear of.
  {
    WriteLock lock(lock_);
    if (flags & stfKeepExisting && is_taken()) return false;
    // The other kind goes first, so that no failure leaves a tile and a marker side by side. A failure after it
    // leaves the place empty, which costs a download and never shows a wrong tile or hides one behind a marker.
    const bool had_other = FileExists(other);
    // If the other file cannot be removed the save raises here, with both files as they were.
    RemoveIfThere(other).Check(other);
    try {
      ForceFileFolder(target);
      WriteTileFile(target, marker ? ByteSpan() : content->Bytes(), load_date);
    } catch (...) {
      // Nothing was removed, so there is no news for the listeners and the exception can leave at
      // once.
      if (!had_other) throw;
      // Held back until the lock is released. If a marker was removed and writing the tile then
      // fails, the walks are forgotten, the listeners are told that the place is empty, and only
      // then does the caller get the exception.
      failure = std::current_exception();
    }
  }
  if (versions_ && !failure) versions_->AddVersion(StoreStringOf(version));
  ForgetWalks(tile, zoom);
  // Sent outside the lock, since a listener that reads the tile again needs lock_ itself.
  notifier_->TileUpdateNotifyXY(tile, zoom);
  if (failure) std::rethrow_exception(failure);
  return true;
}

bool TTileStorageFileSystem::DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) {
  const Place place = PlaceOf(tile, zoom, StoreStringOf(version));
  if (!CanDelete() || !place) return false;
  {
    WriteLock lock(lock_);
    const std::string name = *place + TileFileExt();
    // The tile is removed if there is one, otherwise the marker. If neither file is there the
    // removal fails and the answer is false, without a notification.
    if (!Files().Remove(FileExists(name) ? name : *place + kMarkerExt).Ok()) return false;
  }
  ForgetWalks(tile, zoom);
  notifier_->TileUpdateNotifyXY(tile, zoom);
  return true;
}

bool TTileStorageFileSystem::SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                                            const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) {
  Assert(old_version && new_version);
  const Place from = PlaceOf(tile, zoom, old_version->GetStoreString());
  const Place to = PlaceOf(tile, zoom, new_version->GetStoreString());
  // Two versions with the same place, as with a generator that leaves the version out, count as
  // not moved. Going on would make the file its own target.
  if (!CanWrite() || !from || !to || SameText(*from, *to) || !Move(*from, *to, flags & svfReplaceExisting))
    return false;
  versions_->AddVersion(new_version->GetStoreString());
  ForgetWalks(tile, zoom);
  notifier_->TileUpdateNotifyXY(tile, zoom);
  return true;
}

bool TTileStorageFileSystem::Move(const std::string& from, const std::string& to, bool replace) {
  WriteLock lock(lock_);
  std::string ext = TileFileExt();
  std::string other_ext = kMarkerExt;
  // Looks for the tile first and falls back to the marker, so either kind can be moved. After the
  // swap, ext is the kind found and other_ext the one to clear from the target.
  if (!FileExists(from + ext)) std::swap(ext, other_ext);
  if (!FileExists(from + ext)) return false;
  // Without replacing, a file of either kind at the target stops the move.
  if (!replace && (FileExists(to + ext) || FileExists(to + other_ext))) return false;

  // As in a save, the other kind goes first, so that a failure never leaves both in the target's place.
  if (!RemoveIfThere(to + other_ext).Ok()) return false;
  ForceFileFolder(to);
  return Files().Rename(from + ext, to + ext, replace).Ok();
}

// Goes through the known version folders and ignores the asked version. Markers do not count: a
// version is listed only if its tile file exists.
Ref<IMapVersionListStatic> TTileStorageFileSystem::GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                                         const Ref<IMapVersionInfo>&) {
  if (!versions_) return nullptr;
  const Ref<IStringListStatic> texts = versions_->GetVersionList();
  std::vector<Ref<IMapVersionInfo>> found;
  for (const std::string& text : *texts) {
    const Place place = PlaceOf(tile, zoom, text);
    if (place && FileExists(*place + TileFileExt())) {
      found.push_back(setup_.version_factory->CreateByStoreString(text, false));
    }
  }
  return found.empty() ? nullptr : MakeRef<TMapVersionListStatic>(std::move(found));
}

Ref<IEnumTileInfo> TTileStorageFileSystem::ScanTiles(bool ignore_tne) {
  std::vector<std::string> masks{'*' + TileFileExt()};
  if (!ignore_tne) masks.push_back(std::string("*") + kMarkerExt);
  const auto walk = FolderWithSubfolders(FoldersByLevels(kMaxScanDepth), EntriesByMasks(std::move(masks), true));
  // The walk starts with an empty relative path, so the names it gives are relative to the root.
  // The iterator puts setup.path in front before it reads them.
  return MakeRef<TEnumTileInfoByFileIterator>(this, walk(setup_.path, ""));
}

}  // namespace zav
