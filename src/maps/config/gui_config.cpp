/*
 * Combines the menu settings a user can change with the package's icons. Texts are child elements
 * with a value for each language, and CreateStatic() reduces them to plain strings.
 */
#include "maps/config/gui_config.h"

namespace zav {
namespace {

// Maps that ask for no place come after those that do.
constexpr int32_t kUnplacedSortIndex = 1000;

}  // namespace

TMapTypeGUIConfig::TMapTypeGUIConfig(const Ref<ILanguageManager>& languages, const Ref<IZmpInfoGUI>& package)
    : HotKey(*this, "HotKey", package->GetHotKey()),
      Separator(*this, "separator", package->GetSeparator()),
      Enabled(*this, "Enabled", package->GetEnabled()),
      SortIndex(*this, "pnum", package->GetSortIndex()),
      package_(package) {
  // `store` is passed to the element and also decides whether it gets a provider, so the two
  // cannot disagree. InfoUrl gets none and keeps to the package's text.
  const auto add_text = [&](const char* key, const Ref<IStringByLanguage>& defaults, bool store, bool store_default) {
    return Add(MakeRef<TStringConfigDataElementWithLanguage>(languages, store, key, store_default, defaults),
               store ? UseProvider() : nullptr);
  };
  name_ = add_text("Name", package->GetName(), /*store=*/true, /*store_default=*/true);
  parent_sub_menu_ = add_text("ParentSubMenu", package->GetParentSubMenu(), /*store=*/true, /*store_default=*/false);
  info_url_ = add_text("InfoUrl", package->GetInfoUrl(), /*store=*/false, /*store_default=*/false);
  // A package index of -1 becomes 1000, while 0 and above stay. MapSetting still compares with -1
  // when writing, so 1000 counts as a difference from the package.
  if (package->GetSortIndex() < 0) SortIndex.Set(kUnplacedSortIndex);
}

Ref<IMapTypeGUIConfigStatic> TMapTypeGUIConfig::CreateStatic() const {
  return MakeRef<TMapTypeGUIConfigStatic>(MenuValues<std::string>{
      .name = name_->GetValue(),
      .sort_index = SortIndex.Get(),
      .hot_key = HotKey.Get(),
      .separator = Separator.Get(),
      .parent_sub_menu = parent_sub_menu_->GetValue(),
      .enabled = Enabled.Get(),
      .info_url = info_url_->GetValue(),
      .small_icon = GetSmallIcon(),
      .big_icon = GetBigIcon(),
  });
}

}  // namespace zav
