// What all storages share: their state, their notifier, their names, and the checks that the contract asks of each.
#pragma once

#include <functional>

#include "storage/naming/tile_file_name.h"
#include "storage/tile_storage.h"

namespace zav {

// What a storage is given, and keeps unchanged.
struct StorageSetup {
  Ref<IMapVersionFactory> version_factory = nullptr;
  Ref<ICoordConverter> converter = nullptr;
  Ref<IContentTypeInfoBasic> content_type = nullptr;
  // Nil for a storage without file names.
  Ref<ITileFileNameGenerator> name_generator = nullptr;
  // A folder with its trailing separator, or whatever else names the cache.
  std::string path = {};
};

class TTileStorageAbstract : public ITileStorage {
 public:
  Ref<INotifierTilePyramidUpdate> GetTileNotifier() const final { return notifier_; }
  Ref<IStorageStateChangeble> GetState() const final { return state_; }
  Ref<ICoordConverter> GetCoordConverter() const final { return setup_.converter; }
  std::string GetTileNameForLog(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool with_version) final;
  std::optional<TPoint> GetTileXYFromNameForLog(std::string_view name, Zoom zoom) final;

  // The path alone without a name generator, and empty for a version that names no place.
  std::string GetTileFileName(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                              bool resolve_stored) override;
  bool GetIsFileCache() const override { return false; }
  bool DeleteTile(TPoint, Zoom, const Ref<IMapVersionInfo>&, bool) override { return false; }
  bool SetTileVersion(TPoint, Zoom, const Ref<IMapVersionInfo>&, const Ref<IMapVersionInfo>&,
                      TSetTileVersionFlags) override {
    return false;
  }
  bool GetAllowSetTileVersion() const override { return false; }
  Ref<IMapVersionListStatic> GetListOfTileVersions(TPoint, Zoom, const Ref<IMapVersionInfo>&) override {
    return nullptr;
  }
  Ref<IEnumTileInfo> ScanTiles(bool) override { return nullptr; }

 protected:
  // The converter and the content type are required.
  TTileStorageAbstract(TTileStorageAbilities abilities, StorageSetup setup);

  bool CanRead() const { return state_->GetStatic()->GetReadAccess() != TAccessState::kDisabled; }
  bool CanWrite() const { return state_->GetStatic()->GetWriteAccess() != TAccessState::kDisabled; }
  bool CanDelete() const { return state_->GetStatic()->GetDeleteAccess() != TAccessState::kDisabled; }
  const std::string& TileFileExt() const { return setup_.content_type->GetDefaultExt(); }

  static bool IsMarker(const Ref<IBinaryData>& data) { return !data || data->Size() == 0; }
  // Raises `Error` unless tiles of that type belong here.
  template <class Error = Exception>
  void CheckContentType(const Ref<IContentTypeInfoBasic>& content_type) const {
    if (!content_type || !setup_.content_type->IsCompatibleWith(*content_type)) {
      throw Error("Bad content type for this tile storage");
    }
  }

  // Gets the rectangle and zoom cut to the map, and an item for each tile that says "not exists".
  using RectFiller = std::function<void(const TRect& rect, Zoom zoom, TArrayOfTileInfoShortInternal& items)>;
  // GetTileRectInfo but for the filling: nil without read access and unless both sides are 1 to 2048 tiles.
  Ref<ITileRectInfo> MakeRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                  const RectFiller& fill) const;
  // A filler that asks for each tile, row by row.
  static RectFiller TileByTile(std::function<Ref<ITileInfoBasic>(TPoint, Zoom)> find);

  const StorageSetup setup_;
  const Ref<IStorageStateInternal> state_;
  // Notify with no lock held.
  const Ref<INotifierTilePyramidUpdateInternal> notifier_ = MakeRef<TNotifierTilePyramidUpdate>();
  const Ref<ITileInfoBasic> not_exists_ = MakeRef<TTileInfoBasicNotExists>();
};

}  // namespace zav
