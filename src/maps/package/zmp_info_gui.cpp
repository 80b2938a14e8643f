#include "maps/package/zmp_info_gui.h"

#include "core/text/format.h"
#include "maps/package/zmp_icons.h"
#include "maps/package/zmp_services.h"

namespace zav {
namespace {

Ref<IStringByLanguage> LoadInfoPages(const ILanguageListStatic& languages, const IConfigDataProvider& package) {
  const auto find_page = [&](const std::string& suffix, const std::string& fallback) {
    for (const std::string& name : {"index" + suffix + ".html", "info" + suffix + ".txt"}) {
      if (!package.ReadString(name, "").empty()) return "/" + name;
    }
    return fallback;
  };
  const std::string default_page = find_page("", "");
  std::vector<std::string> pages;
  for (const std::string& code : languages) pages.push_back(find_page("_" + code, default_page));
  return MakeRef<TStringByLanguageWithStaticList>(std::move(pages));
}

}  // namespace

Ref<IZmpInfoGUI> ReadZmpInfoGUI(const ZmpServices& services, const IConfigDataProvider& package,
                                const IConfigDataProvider& params, int map_number) {
  Ref<IBitmap32Static> big_icon = LoadZmpIcon(services, package, params.ReadString("BigIconName", "24.bmp"));
  if (!big_icon) big_icon = CreateDefaultIcon(*services.bitmaps, map_number);
  const auto small_icon = LoadZmpIcon(services, package, params.ReadString("SmallIconName", "18.bmp"));

  const ILanguageListStatic& languages = *services.languages->GetLanguageList();
  return MakeRef<TZmpInfoGUI>(MenuValues<Ref<IStringByLanguage>>{
      .name = ReadStringByLanguage(languages, params, "name", Format("map#%d", map_number)),
      .sort_index = params.ReadInteger("pnum", -1),
      .hot_key = static_cast<uint16_t>(params.ReadInteger("HotKey", params.ReadInteger("DefHotKey", 0))),
      .separator = params.ReadBool("separator", false),
      .parent_sub_menu = ReadStringByLanguage(languages, params, "ParentSubMenu", ""),
      .enabled = params.ReadBool("Enabled", true),
      .info_url = LoadInfoPages(languages, package),
      .small_icon = small_icon ? small_icon : big_icon,
      .big_icon = big_icon,
  });
}

}  // namespace zav
