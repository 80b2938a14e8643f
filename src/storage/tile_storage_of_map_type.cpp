/*
 * Calls on the front take a counted reference to the current storage under a short read lock and
 * run on it with the lock released, so a rebuild does not wait for tile work. Settings changes
 * lead to CheckAndRebuild, which compares the address they give with the one in use and builds
 * only when it differs. The version config and the metadata are kept here because each new storage
 * has to be given them again. `lock_` guards these two, the address and the current build.
 */
#include "storage/tile_storage_of_map_type.h"

namespace zav {
namespace {

// Single tiles and rectangles arrive over one channel, so the dynamic type picks the call. A
// message that is neither, nil included, goes on as a nil rectangle.
void Relay(const TNotifierTilePyramidUpdate& notifier, IInterface* message) {
  if (auto* key = dynamic_cast<ITileKey*>(message)) return notifier.TileUpdateNotify(key);
  notifier.TileRectUpdateNotify(dynamic_cast<ITileRect*>(message));
}

}  // namespace

// `storage` is declared before `forwarding`, so it is already set when its notifier is asked for;
// `built` has been moved from by then. The callback holds the front's notifier and not the front
// itself.
TTileStorageOfMapType::Inner::Inner(Ref<ITileStorage> built,
                                    const Ref<INotifierTilePyramidUpdateInternal>& front_notifier)
    : storage(std::move(built)), forwarding(storage->GetTileNotifier(), [front_notifier](IInterface* message) {
        Relay(*front_notifier, message);
      }) {}

TTileStorageOfMapType::TTileStorageOfMapType(StorageServices services, Ref<ISimpleTileStorageConfig> config,
                                             Ref<IMapVersionConfig> version_config,
                                             Ref<ITileInfoBasicMemCache> mem_cache,
                                             const Ref<IInternalPerformanceCounterList>& counters)
    : services_(std::move(services)),
      config_(std::move(config)),
      mem_cache_(std::move(mem_cache)),
      version_config_(std::move(version_config)) {
  Assert(services_.cache_config && services_.content_types && config_ && version_config_ && counters);
  const Ref<IInternalPerformanceCounterList> list = counters->CreateAndAddNewSubList("TileStorage");
  info_counter_ = list->CreateAndAddNewCounter("GetTileInfo");
  rect_info_counter_ = list->CreateAndAddNewCounter("GetTileRectInfo");
  delete_counter_ = list->CreateAndAddNewCounter("DeleteTile");
  set_version_counter_ = list->CreateAndAddNewCounter("SetTileVersion");
  save_counter_ = list->CreateAndAddNewCounter("SaveTile");

  CheckAndRebuild();
  // Later changes come through these subscriptions. One that leaves the address as it was ends at
  // the comparison in RebuildIfMoved.
  Follow(*config_);
  Follow(*services_.cache_config);
  // All roots, since changing listeners from within a notification would deadlock.
  for (const CacheType& type : CacheTypes()) {
    if (type.root) Follow(*(*services_.cache_config.*type.root));
  }
}

void TTileStorageOfMapType::Follow(const IChangeable& settings) {
  // The callback uses `this`. The subscriptions are the last field, so they are destroyed first,
  // while all that CheckAndRebuild touches still exists.
  on_settings_change_.emplace_back(settings.GetChangeNotifier(), [this] { CheckAndRebuild(); });
}

void TTileStorageOfMapType::CheckAndRebuild() {
  // Listeners may call back into the front, so they all run after the lock is released.
  bool rebuilt = false;
  // The state gets its new target under the write lock. A listener told at that point that called
  // GetTileInfo would wait for a lock its own thread holds, so notifications are held back until
  // the lock is gone, and resumed even if the rebuild throws.
  state_->StopNotify();
  TryFinally([&] { rebuilt = RebuildIfMoved(); }, [this] { state_->StartNotify(); });
  // Sent after a failed build too, since the tiles shown until then are no longer available.
  if (rebuilt) notifier_->TileFullUpdateNotify();
}

// Answers whether the address changed, not whether the build succeeded. The write lock is held
// throughout, so calls that come in meanwhile wait for the new storage.
bool TTileStorageOfMapType::RebuildIfMoved() {
  WriteLock lock(lock_);
  const Ref<ISimpleTileStorageConfigStatic> settings = config_->GetStatic();
  StorageAddress address = LocateStorage(*services_.cache_config, *settings);
  // Before the first build `address_` is empty and equals no address, so the constructor's call
  // always goes on.
  if (address == address_) return false;

  // Recorded before the build, so a failed one is not repeated at each later notification for the
  // same address.
  address_ = std::move(address);
  // Dropped first, so that a failure below leaves no storage rather than the one for the old
  // address. Calls in progress hold their own reference.
  inner_.reset();
  // The new storage is given the same memory cache, which would otherwise answer with tile infos
  // of the old address.
  if (mem_cache_) mem_cache_->Clear();
  IgnoreErrors([&] {
    Ref<ITileStorage> storage =
        BuildStorage(*address_, services_, *settings, version_config_->GetVersionFactory(), mem_cache_);
    // Settings go in before the storage is published in `inner_`, so no call meets it
    // unconfigured. An error here also counts as a failed build.
    Configure(storage);
    inner_ = std::make_shared<Inner>(std::move(storage), notifier_);
  });
  state_->SetTarget(inner_ ? inner_->storage->GetState() : nullptr);
  return true;
}

// The caller holds the write lock, as both settings are read here. A storage that lacks an
// interface is passed over, and metadata is handed on only once some has been set.
void TTileStorageOfMapType::Configure(const Ref<ITileStorage>& storage) const {
  if (const auto target = RefCast<ISetMapVersionConfig>(storage)) target->SetMapVersionConfig(version_config_);
  if (const auto target = RefCast<ITileStorageMetadata>(storage); target && metadata_) {
    target->SetMetadataFromZmp(*metadata_);
  }
}

// The storage in use is told of the new config but not rebuilt; the version factory for
// BuildStorage is read from it at the next rebuild.
void TTileStorageOfMapType::SetMapVersionConfig(const Ref<IMapVersionConfig>& config) {
  Assert(config);
  WriteLock lock(lock_);
  version_config_ = config;
  if (inner_) Configure(inner_->storage);
}

void TTileStorageOfMapType::SetMetadataFromZmp(const PackageMetadata& package) {
  WriteLock lock(lock_);
  metadata_ = package;
  if (inner_) Configure(inner_->storage);
}

void TTileStorageOfMapType::ClearMemCache() {
  const auto inner = Current();
  if (const auto cache = inner ? RefCast<IBasicMemCache>(inner->storage) : nullptr) cache->ClearMemCache();
}

// The lock covers only the copying of the pointer. The copy keeps the build and its forwarding
// link alive after `inner_` has moved on.
std::shared_ptr<const TTileStorageOfMapType::Inner> TTileStorageOfMapType::Current() const {
  ReadLock lock(lock_);
  return inner_;
}

// Without a storage the answer is a value-initialized result of the method's return type: false
// for SaveTile, an empty string for GetTileFileName, nil for GetTileInfo. `inner` must stay a
// local, because it keeps the storage alive until the call returns.
template <auto Method, class... Args>
auto TTileStorageOfMapType::Forward(const Args&... args) const {
  using Result = std::invoke_result_t<decltype(Method), ITileStorage&, const Args&...>;
  const auto inner = Current();
  return inner ? std::invoke(Method, *inner->storage, args...) : Result{};
}

std::string TTileStorageOfMapType::GetTileNameForLog(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                     bool with_version) {
  return Forward<&ITileStorage::GetTileNameForLog>(tile, zoom, version, with_version);
}

std::optional<TPoint> TTileStorageOfMapType::GetTileXYFromNameForLog(std::string_view name, Zoom zoom) {
  return Forward<&ITileStorage::GetTileXYFromNameForLog>(name, zoom);
}

bool TTileStorageOfMapType::GetIsFileCache() const { return Forward<&ITileStorage::GetIsFileCache>(); }

std::string TTileStorageOfMapType::GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                   bool resolve_stored) {
  return Forward<&ITileStorage::GetTileFileName>(tile, zoom, version, resolve_stored);
}

Ref<ITileInfoBasic> TTileStorageOfMapType::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                       TTileInfoWants wants) {
  // Started before Forward, so the time includes any wait for a rebuild that holds the lock.
  TimedOperation timed(info_counter_);
  return Forward<&ITileStorage::GetTileInfo>(tile, zoom, version, wants);
}

bool TTileStorageOfMapType::DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                       bool only_if_same_as_prev_version) {
  TimedOperation timed(delete_counter_);
  return Forward<&ITileStorage::DeleteTile>(tile, zoom, version, only_if_same_as_prev_version);
}

// False also when there is no storage, in which case the data is not kept anywhere.
bool TTileStorageOfMapType::SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                                     const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                                     TSaveTileFlags flags) {
  TimedOperation timed(save_counter_);
  return Forward<&ITileStorage::SaveTile>(tile, zoom, version, load_date, content_type, data, flags);
}

bool TTileStorageOfMapType::SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                                           const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) {
  TimedOperation timed(set_version_counter_);
  return Forward<&ITileStorage::SetTileVersion>(tile, zoom, old_version, new_version, flags);
}

bool TTileStorageOfMapType::GetAllowSetTileVersion() const { return Forward<&ITileStorage::GetAllowSetTileVersion>(); }

Ref<IMapVersionListStatic> TTileStorageOfMapType::GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                                        const Ref<IMapVersionInfo>& version) {
  return Forward<&ITileStorage::GetListOfTileVersions>(tile, zoom, version);
}

Ref<ITileRectInfo> TTileStorageOfMapType::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  TimedOperation timed(rect_info_counter_);
  return Forward<&ITileStorage::GetTileRectInfo>(rect, zoom, version);
}

// Nil, not an empty enumeration, when there is no storage.
Ref<IEnumTileInfo> TTileStorageOfMapType::ScanTiles(bool ignore_tne) {
  return Forward<&ITileStorage::ScanTiles>(ignore_tne);
}

}  // namespace zav
