/*
 * Reads, writes and lists map tiles in an outside database through a library whose entry points
 * are looked up by name at run time. The constructor binds them, registers callbacks and then
 * sends the connection data; when that fails the object still exists, and its methods test their
 * own entry point first. A typical call packs tile, zoom and version into a request of raw
 * pointers and goes through Invoke, which picks the lock and repeats the call where needed. The
 * answer code then becomes a result or an exception. Letters in the shared status record decide
 * whether calls are made and under which lock.
 */
#include "storage/external/tile_storage_dbms.h"

#include <atomic>

#include "core/text/format.h"
#include "platform/encoding.h"
#include "storage/external/dbms_callbacks.h"
#include "storage/external/dbms_tile_enum.h"
#include "storage/external/outside_rect.h"

namespace zav {
namespace {

using platform::Utf8ToAnsi;

constexpr uint32_t kSyncInterval = 300'000;
constexpr char kDead[] = "Connection to external tile storage is dead and cannot be reestablished";
constexpr char kCannotConnect[] = "Cannot connect to external tile storage";

// Adds the code to the message except for kNeedExclusive, which gets the bare text. That code
// arrives here when the library asks for the exclusive lock although the call already held it.
[[noreturn]] void RaiseCritical(uint8_t code) {
  throw EETSCriticalError(code == ets::kNeedExclusive ? kETSCriticalError : Format("%s (%d)", kETSCriticalError, code));
}

// Turns a failed insert into the exception type that callers of SaveTile can tell apart. SaveTile
// has already taken out kOk and kSkipped; a code without a case of its own keeps its number in the
// message.
[[noreturn]] void RaiseSaveError(uint8_t code) {
  switch (code) {
    case ets::kNeedExclusive:
      RaiseCritical(code);
    case ets::kDisconnected:
      throw EETSDeadConnection(kDead);
    case 4:
      throw EETSNoSpaceAvailable("No space available at external tile storage");
    case 7:
      throw EETSReadOnlyConnection("External tile storage is readonly");
    // Three codes share one exception, with the same text that SaveTile raises for the connection
    // letter 'F'.
    case 20:
    case 73:
    case 74:
      throw EETSCannotConnect(kCannotConnect);
    case 22:
      throw EETSDataTruncation("Data truncation occured because of external tile storage misconfiguration");
    case 48:
      throw EETSCannotParseTile("Cannot parse tile to get its version");
    case 71:
      throw EETSCantCreateTable(
          "Table not found and cannot be created (possibly due to insufficient privileges or readonly external tile "
          "storage)");
    case 78:
      throw EETSUnknownError("Unknown error at external tile storage, see Storage Options for more information");
    default:
      throw EETSFailed(Format("Failed to save to external tile storage: error %d", code));
  }
}

StorageSetup WithoutTrailingSeparators(StorageSetup setup) {
  while (setup.path.ends_with('\\')) setup.path.pop_back();
  return setup;
}

// A letter of the status record, which the library may be changing.
char Letter(const char& field) { return std::atomic_ref(const_cast<char&>(field)).load(); }

// A version as the library takes it.
class VersionText {
 public:
  // A nil version leaves the text unset, so get() gives a null pointer. A version whose store
  // string is empty gives a pointer to an empty text instead, and the library can tell the two
  // apart.
  explicit VersionText(const Ref<IMapVersionInfo>& version) {
    if (version) text_ = Utf8ToAnsi(version->GetStoreString());
  }
  // The pointer belongs to this object. Requests store it as it is, so the VersionText must be a
  // local that outlives the whole Invoke, repeats included.
  const char* get() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::string> text_;
};

// The library counts zooms from one: zoom 0 here is sent as 1, and zoom 17 as 18.
ets::TileId IdOf(TPoint tile, Zoom zoom) { return {tile.X, tile.Y, static_cast<uint8_t>(zoom + 1)}; }

// An earlier version may stand in for the asked one only if the version object says so. A nil
// version therefore never sets kShowPrevious.
uint32_t ReadFlags(const Ref<IMapVersionInfo>& version) {
  return ets::kAllAnsi | (version && version->GetShowPrevVersion() ? ets::kShowPrevious : 0);
}

}  // namespace

// The idle check captures this, but it is subscribed to the timer as the last step, when binding
// and connecting are over. Connect runs only after Bind succeeded, since it calls set_information_
// without testing it.
TTileStorageDBMS::TTileStorageDBMS(const StorageSetup& setup, const Options& options)
    : CachingStorage(kAllAbilities, WithoutTrailingSeparators(setup), options.mem_cache),
      content_types_(options.content_types),
      library_(platform::Library::LoadByName(options.library_name)),
      idle_check_(MakeRef<TListenerTTLCheck>(kSyncInterval, [this] { Sync(); })) {
  if (Bind()) Connect(options);
  // Also without a connection: the library may make one later, and says so in the status record.
  state_->SetReadAccess(TAccessState::kEnabled);
  on_time_ = Subscription(options.time_notifier, idle_check_);
}

// The timer subscription goes first, so that no Sync is started from it on a context that is being
// closed. The library is still loaded during the call, because library_ is destroyed after this
// body.
TTileStorageDBMS::~TTileStorageDBMS() {
  on_time_.Reset();
  if (uninitialize_) uninitialize_(&context_, 0);
}

// Opens the session and fills the entry points. False means that there is no library, that it
// refused to initialize, or that ETS_SetInformation is missing; Connect must not run then.
bool TTileStorageDBMS::Bind() {
  ets::Initialize* initialize = nullptr;
  if (!library_ || !library_->Bind(initialize, "ETS_Initialize")) return false;
  // The library gets the addresses of context_ and status_ and this object as its host. The cast
  // matters: the pointer goes through as an untyped value, so it has to be the IDbmsHost part and
  // not the start of the whole object.
  if (initialize(&context_, &status_, 0, static_cast<IDbmsHost*>(this)) != ets::kOk) return false;
  // Bound before the next check can fail, so that the destructor can close a session that was
  // opened but never completed.
  library_->Bind(uninitialize_, "ETS_Uninitialize");
  if (!library_->Bind(set_information_, "ETS_SetInformation")) return false;

  // The callback's address travels as the information pointer itself, with a size of 0. The
  // answers are not looked at.
  const auto set_callback = [this](ets::Information id, auto* callback) {
    uint32_t out = 0;
    set_information_(&context_, id, 0, reinterpret_cast<const void*>(callback), &out);
  };
  set_callback(ets::kSelectCallback, DbmsCallbacks::OnSelect);
  set_callback(ets::kVersionCallback, DbmsCallbacks::OnVersion);
  set_callback(ets::kRectCallback, DbmsCallbacks::OnRectTile);
  set_callback(ets::kEnumCallback, DbmsCallbacks::OnEnumTile);
  set_callback(ets::kVersionChoiceCallback, DbmsCallbacks::OnVersionChoice);

  // These entry points are optional, so the results are ignored and each method tests the pointers
  // it needs. Without ETS_GetTileRectInfo, for example, GetTileRectInfo still answers, with
  // unknown tiles.
  library_->Bind(sync_, "ETS_Sync");
  library_->Bind(select_, "ETS_SelectTile");
  library_->Bind(insert_tile_, "ETS_InsertTile");
  library_->Bind(insert_marker_, "ETS_InsertTNE");
  library_->Bind(delete_, "ETS_DeleteTile");
  library_->Bind(set_version_, "ETS_SetTileVersion");
  library_->Bind(enum_versions_, "ETS_EnumTileVersions");
  library_->Bind(query_rect_, "ETS_GetTileRectInfo");
  library_->Bind(make_enum_, "ETS_MakeTileEnum");
  library_->Bind(next_enum_, "ETS_NextTileEnum");
  library_->Bind(kill_enum_, "ETS_KillTileEnum");
  library_->Bind(exec_option_, "ETS_ExecOption");
  library_->Bind(free_mem_, "ETS_FreeMem");
  return true;
}

void TTileStorageDBMS::Connect(const Options& options) {
  uint32_t out = 0;
  // A connection is asked for only if tiles can be selected, inserted and deleted. Otherwise just
  // the content type and compression are sent, and the status letters stay as the library set
  // them.
  if (context_ && select_ && insert_tile_ && delete_) {
    const std::string root = Utf8ToAnsi(options.database_root);
    const std::string path = Utf8ToAnsi(setup_.path);
    // The record holds pointers into root and path, which is why both are named locals that live
    // until the call is over.
    const ets::ConnectInfo info{ets::kAnsiConnectInfo, root.c_str(), path.c_str()};
    set_information_(&context_, ets::kConnect, sizeof info, &info, &out);
  }
  set_information_(&context_, ets::kContentType, 1, setup_.content_type->GetContentType().c_str(), &out);
  set_information_(&context_, ets::kCompression, 1, &options.compression_mode, &out);
  // Called last, after all settings are sent. The entry point is needed just once, so it is not
  // kept in a member.
  if (ets::Command* complete = nullptr; library_->Bind(complete, "ETS_Complete")) complete(&context_, 0);
}

// Both letters count as connected, but they differ in locking: 'E' can allow shared calls, while
// 'C' makes NeedsExclusive true for each call.
bool TTileStorageDBMS::IsConnected() const {
  const char connection = Letter(status_.connection);
  return connection == 'C' || connection == 'E';
}

// Shared calls need the connection letter 'E' and a lock letter that does not forbid them. The
// letter 'E' in the lock field forbids them for reads and writes, and 'Q' for reads only. The
// letters may change right after they are read, so this is a first guess that Invoke corrects from
// the answer.
bool TTileStorageDBMS::NeedsExclusive(Kind kind) const {
  const char rule = Letter(status_.lock);
  return Letter(status_.connection) != 'E' || rule == 'E' || (rule == 'Q' && kind == Kind::kRead);
}

// Calls again under the exclusive lock when the library asks for it, and once after a lost connection.
template <class Request, class Call>
uint8_t TTileStorageDBMS::Invoke(Kind kind, Request& request, Call call) {
  // At most three calls are made. A shared call may answer kNeedExclusive, the exclusive one after
  // it kDisconnected, and the third answer is returned whatever it is. Each repeat is exclusive,
  // so kNeedExclusive cannot loop, and the exchange lets a lost connection through just once.
  bool exclusive = NeedsExclusive(kind);
  for (bool reconnected = false;; exclusive = true) {
    // The library is told which lock is held, so the flag must go into the request that the call
    // captured by reference. It is never taken off again, since no repeat goes back to shared.
    if (exclusive) request.flags |= ets::kExclusive;
    const uint8_t code = Locked(exclusive, call);
    if (code == ets::kNeedExclusive && !exclusive) continue;
    if (code != ets::kDisconnected || std::exchange(reconnected, true)) return code;
  }
}

// Answers from the memory cache come before the connection is looked at, so tiles held there are
// found also while the database is away. Without a usable connection the answer is a missing tile,
// not an exception.
Ref<ITileInfoBasic> TTileStorageDBMS::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                  TTileInfoWants wants) {
  if (auto cached = Recall(tile, zoom, version, wants)) return cached;
  if (!select_ || !IsConnected() || !CanRead()) return not_exists_;

  const ets::TileId id = IdOf(tile, zoom);
  const VersionText text(version);
  // id, text and request are locals of this method because the request only points to them.
  ets::TileRequest request{&id, text.get(), ReadFlags(version) | (wants & tiwData ? ets::kWantsData : 0)};
  TTileInfo found;
  const uint8_t code = Invoke(Kind::kRead, request, [&] { return select_(&context_, &found, &request); });
  // A lost connection says nothing about the tile, so this answer skips Remember. A stored "not
  // there" would outlast the outage.
  if (code == ets::kDisconnected) return not_exists_;
  // kNoTile is an ordinary answer and goes on to be remembered as a missing tile. Other codes are
  // raised.
  if (code != ets::kOk && code != ets::kNoTile) RaiseCritical(code);

  Ref<ITileInfoBasic> info = not_exists_;
  if (code == ets::kOk && found.InfoType == TTileInfoType::kExists) {
    // An answer without the bytes is returned directly and not remembered; tiles with data,
    // markers and misses go through Remember.
    if (!found.Data)
      return MakeRef<TTileInfoBasicExists>(found.Size, found.ContentType, found.VersionInfo, found.LoadDate);
    info = MakeRef<TTileInfoBasicExistsWithTile>(found.Data, found.ContentType, found.VersionInfo, found.LoadDate);
  } else if (code == ets::kOk && found.InfoType == TTileInfoType::kTneExists) {
    info = MakeRef<TTileInfoBasicTNE>(found.VersionInfo, found.LoadDate);
  }
  return Remember(tile, zoom, version, info);
}

Ref<ITileRectInfo> TTileStorageDBMS::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  // The items start as unknown tiles for the whole rectangle. The code from Invoke is ignored,
  // since whatever was not filled in simply stays unknown.
  DbmsCallbacks::RectTarget target{rect, UnknownTilesOf(rect)};
  if (target.items.empty()) return nullptr;
  if (query_rect_ && IsConnected() && CanRead()) {
    const VersionText text(version);
    // IdOf is called with an empty point just to get the zoom counted from one.
    ets::RectRequest request{&rect, IdOf({}, zoom).zoom, text.get(), ReadFlags(version), 0};
    Invoke(Kind::kRead, request, [&] { return query_rect_(&context_, &target, &request); });
  }
  return MakeRef<TTileRectInfoShort>(rect, zoom, version, setup_.content_type, std::move(target.items));
}

Ref<IMapVersionListStatic> TTileStorageDBMS::GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                                   const Ref<IMapVersionInfo>& version) {
  if (!enum_versions_ || !IsConnected() || !CanRead()) return nullptr;
  const ets::TileId id = IdOf(tile, zoom);
  const VersionText text(version);
  ets::TileRequest request{&id, text.get(), ets::kAllAnsi};
  DbmsCallbacks::VersionList versions;
  Invoke(Kind::kRead, request, [&] {
    // Invoke may run this more than once. Without clearing, versions gathered before a failed
    // attempt would be listed twice.
    versions.clear();
    return enum_versions_(&context_, &versions, &request);
  });
  return versions.empty() ? nullptr : MakeRef<TMapVersionListStatic>(std::move(versions));
}

// Unlike reads and deletions, a save raises when the database cannot take the tile. False is left
// for the quiet cases: writing is not allowed, or the library answered kSkipped.
bool TTileStorageDBMS::SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                                TSaveTileFlags flags) {
  // A marker goes to an entry point of its own, so a library may be able to store tiles and still
  // lack markers. Only the one needed here is tested.
  ets::Insert* const insert = IsMarker(data) ? insert_marker_ : insert_tile_;
  const char connection = Letter(status_.connection);
  if (!insert || connection == 'I' || connection == 'N')
    throw EETSNoRoutine("Interface to external tile storage not implemented");
  if (connection == 'D') throw EETSDeadConnection(kDead);
  if (connection == 'F') throw EETSCannotConnect(kCannotConnect);
  if (!CanWrite()) return false;

  const auto config = VersionConfig();
  // The caller's flag asks for the comparison in any case. The configured wish applies only to a
  // save that has a version.
  const bool compare = (flags & stfCheckPrevVersion) || (version && config && config->GetDontKeepIfSameAsPrevVersion());
  // The storage's own type is sent as a null pointer; a text goes out only for a tile of another
  // type.
  const bool own_type = !content_type || content_type == setup_.content_type;
  const ByteSpan bytes = data ? data->Bytes() : ByteSpan();
  const ets::TileId id = IdOf(tile, zoom);
  const VersionText text(version);
  ets::InsertRequest request{&id,
                             text.get(),
                             ets::kAnsiVersionIn | ets::kAnsiTypeIn | ets::kAnsiTypeOut |
                                 (compare ? ets::kComparePrevious : 0) |
                                 (flags & stfKeepExisting ? ets::kKeepExisting : 0),
                             own_type ? nullptr : content_type->GetContentType().c_str(),
                             load_date,
                             static_cast<uint32_t>(bytes.size()),
                             bytes.data()};
  const uint8_t code = Invoke(Kind::kWrite, request, [&] { return insert(&context_, &request); });
  // The library chose not to store the tile. Nothing changed, so nothing is announced.
  if (code == ets::kSkipped) return false;
  if (code != ets::kOk) RaiseSaveError(code);
  idle_check_->UpdateUseTime();
  AnnounceSaved(tile, zoom, version, load_date, own_type ? setup_.content_type : content_type, data);
  return true;
}

// Failures are reported as false and not raised, whatever the code. The cache and the listeners
// hear of the deletion only after kOk.
bool TTileStorageDBMS::DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  bool only_if_same_as_prev_version) {
  if (!delete_ || !IsConnected() || !CanDelete()) return false;
  const ets::TileId id = IdOf(tile, zoom);
  const VersionText text(version);
  ets::TileRequest request{&id, text.get(),
                           ets::kAnsiVersionIn | (only_if_same_as_prev_version ? ets::kComparePrevious : 0)};
  if (Invoke(Kind::kWrite, request, [&] { return delete_(&context_, &request); }) != ets::kOk) return false;
  idle_check_->UpdateUseTime();
  AnnounceRemoved(tile, zoom, version);
  return true;
}

bool TTileStorageDBMS::SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                                      const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) {
  if (!set_version_ || !IsConnected()) return false;
  // Reached only with a connection, so nil versions pass unnoticed while the database is away.
  Assert(old_version && new_version);
  if (!CanWrite()) return false;
  const ets::TileId id = IdOf(tile, zoom);
  const VersionText from(old_version);
  const VersionText to(new_version);
  // Replacing is the special case: without svfReplaceExisting the library is told to keep a tile
  // that already has the new version.
  ets::SetVersionRequest request{&id, from.get(), to.get(),
                                 ets::kAnsiVersionIn | (flags & svfReplaceExisting ? 0 : ets::kKeepExisting)};
  if (Invoke(Kind::kWrite, request, [&] { return set_version_(&context_, &request); }) != ets::kOk) return false;
  idle_check_->UpdateUseTime();
  // One call changes two places. Whatever is held for the new version is outdated, and the old
  // version has lost its tile.
  Forget(tile, zoom, new_version);
  AnnounceRemoved(tile, zoom, old_version);
  return true;
}

Ref<IEnumTileInfo> TTileStorageDBMS::ScanTiles(bool ignore_tne) {
  // All three entry points are needed, since a scan that was begun must also be continued and
  // ended.
  if (!make_enum_ || !next_enum_ || !kill_enum_ || !IsConnected() || Letter(status_.enumeration) == 'N') return nullptr;
  // The scan gets a reference to this object, because it uses the address of context_ after this
  // method has returned. Whether it needs the exclusive lock is judged here, at its start.
  return MakeRef<TEnumTileInfoByETS>(Ref<IDbmsHost>(this),
                                     TEnumTileInfoByETS::Entries{make_enum_, next_enum_, kill_enum_, &context_},
                                     NeedsExclusive(Kind::kRead), ignore_tne);
}

void TTileStorageDBMS::SetMapVersionConfig(const Ref<IMapVersionConfig>& config) {
  WriteLock lock(config_lock_);
  version_config_ = config;
}

Ref<IMapVersionConfig> TTileStorageDBMS::VersionConfig() const {
  ReadLock lock(config_lock_);
  return version_config_;
}

Ref<IMapVersionInfo> TTileStorageDBMS::VersionOfText(const std::string& text) const {
  return setup_.version_factory->CreateByStoreString(text, false);
}

Ref<IContentTypeInfoBasic> TTileStorageDBMS::ContentTypeOfText(const std::string& name) const {
  return name.empty() ? setup_.content_type : content_types_->GetInfo(name);
}

// Runs a named command of the library. It needs the entry point that frees memory as well, since
// the text comes back in the library's own memory. There is no check for a connection, and one
// call is made without Invoke's repeats.
std::optional<ITileStorageETSOptions::Result> TTileStorageDBMS::ExecOption(const std::string& name,
                                                                           const std::string& argument, int32_t value) {
  constexpr uint32_t kAnsiTexts = 1;
  constexpr uint32_t kHasValue = 2;
  constexpr uint8_t kClearCache = 2;
  if (name.empty() || !exec_option_ || !free_mem_) return std::nullopt;
  const std::string ansi_name = Utf8ToAnsi(name);
  const std::string ansi_argument = Utf8ToAnsi(argument);
  ets::OptionRequest request{
      kAnsiTexts | (value != 0 ? kHasValue : 0), 0, ansi_name.c_str(), ansi_argument.c_str(), nullptr, value};
  Locked(NeedsExclusive(Kind::kRead), [&] { return exec_option_(&context_, 0, &request); });
  if (!request.result) return std::nullopt;

  // Bit 0 of out_flags tells the text's encoding and the next four bits are the caller's flags. An
  // out_flags of 5 means ANSI text and flags 2, which clears the memory cache below.
  Result result{{}, static_cast<uint8_t>(request.out_flags >> 1 & 0xF)};
  // The library's text is freed also when copying it raises.
  TryFinally([&] { result.text = DbmsCallbacks::ReadText(request.result, request.out_flags & kAnsiTexts); },
             [&] { free_mem_(request.result); });
  if (result.flags & kClearCache) ClearMemCache();
  return result;
}

// Run by the idle check. It repeats once under the exclusive lock if asked to, but not after a
// lost connection, and the final code is dropped.
void TTileStorageDBMS::Sync() {
  if (!sync_) return;
  const auto call = [this] { return sync_(&context_, 0); };
  const bool exclusive = NeedsExclusive(Kind::kWrite);
  if (Locked(exclusive, call) == ets::kNeedExclusive && !exclusive) Locked(true, call);
}

}  // namespace zav
