// How one map appears in menus.
#pragma once

#include "config/announce_every_read.h"
#include "config/languages/string_config.h"
#include "maps/config/map_setting.h"
#include "maps/config/snapshots.h"
#include "maps/package/zmp_info_gui.h"

namespace zav {

// The texts are elements of their own because they vary by language. The other settings hold one
// value each and are compared with the package's when written.
class TMapTypeGUIConfig final
    : public AnnounceEveryRead<TConfigDataElementComplexWithStaticBase<IMapTypeGUIConfigStatic>> {
 public:
  TMapTypeGUIConfig(const Ref<ILanguageManager>& languages, const Ref<IZmpInfoGUI>& package);

  const Ref<IStringConfigDataElement>& GetName() const { return name_; }
  const Ref<IStringConfigDataElement>& GetParentSubMenu() const { return parent_sub_menu_; }
  const Ref<IStringConfigDataElement>& GetInfoUrl() const { return info_url_; }
  // The icons are not settings: they come straight from the package, and the references stay valid
  // because package_ keeps it alive.
  const Ref<IBitmap32Static>& GetSmallIcon() const { return package_->GetSmallIcon(); }
  const Ref<IBitmap32Static>& GetBigIcon() const { return package_->GetBigIcon(); }

  MapSetting<uint16_t> HotKey;
  MapSetting<bool> Separator;
  MapSetting<bool> Enabled;
  // Starts at 1000 when the package gives a negative index.
  MapSetting<int32_t> SortIndex;

 private:
  Ref<IMapTypeGUIConfigStatic> CreateStatic() const override;

  const Ref<IZmpInfoGUI> package_;
  // These three are not const because the constructor's body assigns them, after the settings have
  // been initialised.
  Ref<IStringConfigDataElement> name_;
  Ref<IStringConfigDataElement> parent_sub_menu_;
  Ref<IStringConfigDataElement> info_url_;
};

using IMapTypeGUIConfig = TMapTypeGUIConfig;

}  // namespace zav
