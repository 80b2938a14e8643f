/*
 * Answers reads, saves and deletes straight from the memory cache it is given. A save wraps its
 * data, or a marker, in a tile info and hands it to Store, which decides under save_lock_ whether
 * the entry already there may be overwritten. The notifier hears of a save or delete only after it
 * has succeeded and that lock is released.
 */
#include "storage/ram/tile_storage_in_ram.h"

namespace zav {

TTileStorageInRAM::TTileStorageInRAM(const StorageSetup& setup, Ref<ITileInfoBasicMemCache> cache)
    : TTileStorageAbstract(kAllAbilities,
                           {setup.version_factory, setup.converter, setup.content_type, nullptr, ":: memory"}),
      cache_(std::move(cache)) {
  // The other methods use cache_ without looking, so construction has to fail here.
  if (!cache_) throw ETileStorageInRAM("Can't initialize in-memory tile storage. Check your config!");
}

Ref<ITileInfoBasic> TTileStorageInRAM::GetTileInfo(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version,
                                                   TTileInfoWants) {
  // Every tile here has its data, and asking for data would hide the markers.
  const Ref<ITileInfoBasic> info = cache_->Get(tile, zoom, version, tiwVersion, false);
  return info ? info : not_exists_;
}

Ref<ITileRectInfo> TTileStorageInRAM::GetTileRectInfo(TRect rect, Zoom zoom, const Ref<IMapVersionInfo>& version) {
  const auto find = [&](TPoint tile, Zoom level) { return GetTileInfo(tile, level, version, tiwLoadDate); };
  return MakeRectInfo(rect, zoom, version, TileByTile(find));
}

bool TTileStorageInRAM::SaveTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, TDateTime load_date,
                                 const Ref<IContentTypeInfoBasic>& content_type, const Ref<IBinaryData>& data,
                                 TSaveTileFlags flags) {
  if (!CanWrite()) return false;
  Ref<ITileInfoBasic> info;
  if (IsMarker(data)) {
    info = MakeRef<TTileInfoBasicTNE>(version, load_date);
  } else {
    CheckContentType<ETileStorageInRAM>(content_type);
    // The entry carries the storage's own content type object, not the caller's, which has only
    // been checked.
    info = MakeRef<TTileInfoBasicExistsWithTile>(data, setup_.content_type, version, load_date);
  }
  if (!Store(tile, zoom, info, flags)) return false;
  notifier_->TileUpdateNotifyXY(tile, zoom);
  return true;
}

bool TTileStorageInRAM::Store(TPoint tile, Zoom zoom, const Ref<ITileInfoBasic>& info, TSaveTileFlags flags) {
  if (!cache_->HasCapacity()) throw ETileInfoBasicMemCache();
  const Ref<IMapVersionInfo>& version = info->GetVersionInfo();
  // Looking and adding belong together: a tile saved by another thread in between would be judged
  // by the entry it had just replaced.
  WriteLock lock(save_lock_);
  // The cache would keep any entry, but only a tile stands in the way of a tile.
  const Ref<ITileInfoBasic> old = cache_->Get(tile, zoom, version, tiwVersion, false);
  // A tile saved over a marker drops the caller's flags, while a tile over a tile keeps them. A
  // marker keeps them over anything stored and drops them only over an entry that is not stored.
  const bool gives_way = old && !(info->GetIsExists() ? old->GetIsExists() : old->IsStored());
  return cache_->Add(tile, zoom, version, info, gives_way ? TSaveTileFlags{} : flags);
}

bool TTileStorageInRAM::DeleteTile(TPoint tile, Zoom zoom, const Ref<IMapVersionInfo>& version, bool) {
  const Ref<ITileInfoBasic> old = CanDelete() ? cache_->Remove(tile, zoom, version) : nullptr;
  // An entry that is not stored has left the cache by now too, but that counts as no deletion and
  // nobody is notified.
  if (!old || !old->IsStored()) return false;
  notifier_->TileUpdateNotifyXY(tile, zoom);
  return true;
}

}  // namespace zav
