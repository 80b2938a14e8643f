/*
 * Answers tile queries from a cache that an outside library reads, and turns its plain answers
 * into the program's tile objects. The library wrapper reports through a callback whether the
 * cache is available, and that sets the read access that each query checks first. A nil result
 * then means that no answer could be had, while not_exists_ means that there is no such tile.
 */
#include "storage/external/tile_storage_dll.h"

#include "storage/external/outside_rect.h"

namespace zav {

// The callback uses state_, which belongs to the base class and so exists before library_ is made.
TTileStorageDLL::TTileStorageDLL(const StorageSetup& setup, const std::string& library_name)
    : TTileStorageAbstract(kReadOnlyAbilities, setup),
      library_(library_name, CacheLibrary::Use::kImagery, [this](bool available) {
        state_->SetReadAccess(available ? TAccessState::kEnabled : TAccessState::kDisabled);
      }) {
  // Reads go on also when the folder was refused: the library may come to serve it later.
  library_.SetPath(setup_.path);
  // Must follow SetPath. A refusal reported during that call would otherwise leave reading
  // disabled, and no query would reach the library again.
  state_->SetReadAccess(TAccessState::kEnabled);
}

Ref<ITileInfoBasic> TTileStorageDLL::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                 TTileInfoWants wants) {
  if (!CanRead()) return nullptr;
  const auto answer = library_.QueryTile(tile, zoom, version, wants & tiwData);
  if (!answer) return not_exists_;

  // A version named in the answer wins. Without one, the asked version is used if the library
  // confirms it, and nil if it does not.
  Ref<IMapVersionInfo> found = answer->is_requested_version ? version : nullptr;
  if (answer->version) found = setup_.version_factory->CreateByStoreString(*answer->version, false);
  // The order decides: data beats a bare size, and a marker counts only if there is neither.
  if (answer->data) {
    return MakeRef<TTileInfoBasicExistsWithTile>(answer->data, setup_.content_type, found, answer->load_date);
  }
  if (answer->size > 0)
    return MakeRef<TTileInfoBasicExists>(answer->size, setup_.content_type, found, answer->load_date);
  if (answer->is_marker) return MakeRef<TTileInfoBasicTNE>(found, answer->load_date);
  return not_exists_;
}

Ref<ITileRectInfo> TTileStorageDLL::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  if (!CanRead()) return nullptr;
  TArrayOfTileInfoShortInternal items = UnknownTilesOf(rect);
  // A failed query gives nil and not a rectangle of unknown tiles, so partly filled items are
  // dropped.
  if (items.empty() || !library_.QueryTileRectInfo(rect, zoom, version, items)) return nullptr;
  return MakeRef<TTileRectInfoShort>(rect, zoom, version, setup_.content_type, std::move(items));
}

Ref<IMapVersionListStatic> TTileStorageDLL::GetListOfTileVersions(TPoint tile, Zoom zoom,
                                                                  const Ref<IMapVersionInfo>& version) {
  if (!CanRead()) return nullptr;
  std::vector<Ref<IMapVersionInfo>> versions;
  for (const std::string& text : library_.EnumTileVersions(tile, zoom, version)) {
    versions.push_back(setup_.version_factory->CreateByStoreString(text, false));
  }
  return versions.empty() ? nullptr : MakeRef<TMapVersionListStatic>(std::move(versions));
}

}  // namespace zav
