// The storage that a map hands out: a front for the real one, which it builds anew, on the thread that made the change,
// whenever the settings change the cache type or the path. A call in progress ends on the old storage.
//
// A build that fails is silent: until the next such change all access is disabled and every answer is the empty one.
#pragma once

#include <memory>

#include "storage/cache_types.h"
#include "storage/tile_storage.h"

namespace zav {

class TTileStorageOfMapType final : public ITileStorage,
                                    public IBasicMemCache,
                                    public ISetMapVersionConfig,
                                    public ITileStorageMetadata {
 public:
  // `mem_cache` may be nil.
  TTileStorageOfMapType(StorageServices services, Ref<ISimpleTileStorageConfig> config,
                        Ref<IMapVersionConfig> version_config, Ref<ITileInfoBasicMemCache> mem_cache,
                        const Ref<IInternalPerformanceCounterList>& counters);

  // These two outlast rebuilds. After one, the notifier reports that everything changed.
  Ref<INotifierTilePyramidUpdate> GetTileNotifier() const override { return notifier_; }
  Ref<IStorageStateChangeble> GetState() const override { return state_; }
  Ref<ICoordConverter> GetCoordConverter() const override { return config_->GetCoordConverter(); }

  std::string GetTileNameForLog(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                bool with_version) override;
  std::optional<TPoint> GetTileXYFromNameForLog(std::string_view name, Zoom zoom) override;
  bool GetIsFileCache() const override;
  std::string GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                              bool resolve_stored) override;
  Ref<ITileInfoBasic> GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  TTileInfoWants wants) override;
  bool DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                  bool only_if_same_as_prev_version) override;
  bool SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                TSaveTileFlags flags) override;
  bool SetTileVersion(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& old_version,
                      const Ref<IMapVersionInfo>& new_version, TSetTileVersionFlags flags) override;
  bool GetAllowSetTileVersion() const override;
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                   const Ref<IMapVersionInfo>& version) override;
  Ref<ITileRectInfo> GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) override;
  Ref<IEnumTileInfo> ScanTiles(bool ignore_tne) override;

  // Passed on to a storage that has the interface; the two settings also to every later one.
  void ClearMemCache() override;
  void SetMapVersionConfig(const Ref<IMapVersionConfig>& config) override;
  void SetMetadataFromZmp(const PackageMetadata& package) override;

 private:
  // One build, with the link that forwards its changes. It lives until its last call has ended.
  struct Inner {
    Inner(Ref<ITileStorage> built, const Ref<INotifierTilePyramidUpdateInternal>& front_notifier);

    Ref<ITileStorage> storage;
    TileSubscription forwarding;
  };

  std::shared_ptr<const Inner> Current() const;
  template <auto Method, class... Args>
  auto Forward(const Args&... args) const;
  void Follow(const IChangeable& settings);
  void CheckAndRebuild();
  bool RebuildIfMoved();
  void Configure(const Ref<ITileStorage>& storage) const;

  const StorageServices services_;
  const Ref<ISimpleTileStorageConfig> config_;
  const Ref<ITileInfoBasicMemCache> mem_cache_;
  const Ref<IStorageStateProxy> state_ = MakeRef<TStorageStateProxy>();
  const Ref<INotifierTilePyramidUpdateInternal> notifier_ = MakeRef<TNotifierTilePyramidUpdate>();
  Ref<IInternalPerformanceCounter> info_counter_, rect_info_counter_, delete_counter_, set_version_counter_,
      save_counter_;

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  Ref<IMapVersionConfig> version_config_;
  std::optional<PackageMetadata> metadata_;
  std::optional<StorageAddress> address_;
  std::shared_ptr<const Inner> inner_;

  std::vector<Subscription> on_settings_change_;
};

}  // namespace zav
