/*
 * Starts a map's switches from its package and lowers UseDownload whenever the storage stops
 * taking tiles.
 */
#include "maps/config/abilities_config.h"

namespace zav {

TMapAbilitiesConfig::TMapAbilitiesConfig(const Ref<IMapAbilitiesConfigStatic>& package,
                                         Ref<ISimpleTileStorageConfig> storage)
    : IsShowOnSmMap(*this, "CanShowOnSmMap", package->GetIsShowOnSmMap()),
      UseDownload(*this, "UseDwn", package->GetUseDownload(), [this](bool wanted) { return wanted && CanDownload(); }),
      package_(package),
      storage_(std::move(storage)),
      on_storage_change_(storage_->GetChangeNotifier(), [this] { FollowStorage(); }) {
  // Comes last because the rule of UseDownload reads package_ and storage_, which are initialised
  // after it.
  FollowStorage();
}

Ref<IMapAbilitiesConfigStatic> TMapAbilitiesConfig::CreateStatic() const {
  return MakeRef<TMapAbilitiesConfigStatic>(AbilitiesValues{GetIsLayer(), IsShowOnSmMap.Get(), UseDownload.Get()});
}

bool TMapAbilitiesConfig::CanDownload() const {
  return package_->GetUseDownload() && storage_->GetStatic()->Abilities.GetAllowAdd();
}

void TMapAbilitiesConfig::FollowStorage() {
  // Setting the value to itself applies the rule again. True becomes false once CanDownload()
  // fails, while false stays false.
  Change([this] { UseDownload.Set(UseDownload.Get()); });
}

}  // namespace zav
