// The settings of a map as immutable values: those of its package, or its current ones. Safe from any thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/point.h"
#include "geometry/coord_converter.h"
#include "imaging/bitmap32_static.h"
#include "settings/inet_config.h"

namespace zav {

// Takes the values once and keeps them const, so readers need no lock. Derived classes add only
// getters. Those that return references point into the snapshot, so a caller must hold its Ref
// while using them.
template <class Values>
class ValuesHolder : public IInterface {
 public:
  explicit ValuesHolder(Values values) : values_(std::move(values)) {}

 protected:
  const Values values_;
};

// How a map appears in menus. `Text` is a text, or one for each language.
template <class Text>
struct MenuValues {
  Text name;
  // A negative index asks for no place, and TMapTypeGUIConfig then puts 1000 in its stead.
  int32_t sort_index = 0;
  uint16_t hot_key = 0;
  bool separator = false;
  Text parent_sub_menu;
  bool enabled = true;
  Text info_url;  // A path from the package's root, or empty.
  // Whoever fills this struct must supply the bitmap, because MenuSnapshot passes it on unchecked.
  Ref<IBitmap32Static> small_icon;
  Ref<IBitmap32Static> big_icon;
};

// With std::string as `Text` this is what TMapTypeGUIConfig hands out: each text is already
// reduced to one string, so a later change of language needs a new snapshot.
template <class Text>
class MenuSnapshot final : public IInterface {
 public:
  explicit MenuSnapshot(MenuValues<Text> values) : values_(std::move(values)) {}

  const Text& GetName() const { return values_.name; }
  int32_t GetSortIndex() const { return values_.sort_index; }
  uint16_t GetHotKey() const { return values_.hot_key; }
  bool GetSeparator() const { return values_.separator; }
  const Text& GetParentSubMenu() const { return values_.parent_sub_menu; }
  bool GetEnabled() const { return values_.enabled; }
  const Text& GetInfoUrl() const { return values_.info_url; }
  // Never nil.
  const Ref<IBitmap32Static>& GetSmallIcon() const { return values_.small_icon; }
  const Ref<IBitmap32Static>& GetBigIcon() const { return values_.big_icon; }

 private:
  const MenuValues<Text> values_;
};

using TMapTypeGUIConfigStatic = MenuSnapshot<std::string>;

// TMapAbilitiesConfig::CreateStatic() fills these by position. All three are bool, so changing
// their order would still compile but mix up the values.
struct AbilitiesValues {
  bool is_layer = false;
  bool show_on_small_map = true;
  bool use_download = true;
};

class TMapAbilitiesConfigStatic final : public ValuesHolder<AbilitiesValues> {
 public:
  using ValuesHolder::ValuesHolder;

  bool GetIsLayer() const { return values_.is_layer; }
  bool GetIsShowOnSmMap() const { return values_.show_on_small_map; }
  // In a package's snapshot this is a permission: false there keeps
  // TMapAbilitiesConfig::UseDownload false whatever the user wants. In a current snapshot it is
  // the outcome, with the storage taken into account.
  bool GetUseDownload() const { return values_.use_download; }
};

// The field order matters to the designated initialisers in TTileDownloaderConfig::CreateStatic().
struct DownloaderValues {
  Ref<IInetConfigStatic> inet;
  bool enabled = true;
  bool allow_use_cookie = false;
  int32_t sleep = 0;
  // Nothing here enforces a range. The bounds 1 to 64 come from TTileDownloaderConfig, so a
  // package's own snapshot may hold another number.
  int32_t max_connect_to_server_count = 1;
  bool ignore_content_type = false;
  std::string content_type;
  std::string default_content_type;
  int32_t iterator_sub_rect_align = 0;
  TPoint iterator_sub_rect_size;
};

class TTileDownloaderConfigStatic final : public ValuesHolder<DownloaderValues> {
 public:
  using ValuesHolder::ValuesHolder;

  // Nil in a package's own snapshot.
  const Ref<IInetConfigStatic>& GetInetConfigStatic() const { return values_.inet; }
  // As with downloads in the abilities, a package's false is final: the rule of
  // TTileDownloaderConfig::Enabled combines it with the wanted value.
  bool GetEnabled() const { return values_.enabled; }
  bool GetAllowUseCookie() const { return values_.allow_use_cookie; }
  // In milliseconds.
  int32_t GetSleep() const { return values_.sleep; }
  int32_t GetMaxConnectToServerCount() const { return values_.max_connect_to_server_count; }
  bool GetIgnoreContentType() const { return values_.ignore_content_type; }
  const std::string& GetContentType() const { return values_.content_type; }
  const std::string& GetDefaultContentType() const { return values_.default_content_type; }
  int32_t GetIteratorSubRectAlign() const { return values_.iterator_sub_rect_align; }
  TPoint GetIteratorSubRectSize() const { return values_.iterator_sub_rect_size; }
};

// TTileDownloadRequestBuilderConfig lets url_base and request_head be changed and passes the other
// three on from the package.
struct RequestBuilderValues {
  std::string url_base;
  std::string request_head;
  Ref<ICoordConverter> coord_converter;
  bool use_downloader_in_script = false;
  std::string proj4_args;
};

class TTileDownloadRequestBuilderConfigStatic final : public ValuesHolder<RequestBuilderValues> {
 public:
  using ValuesHolder::ValuesHolder;

  const std::string& GetUrlBase() const { return values_.url_base; }
  // Lines joined by CR LF.
  const std::string& GetRequestHead() const { return values_.request_head; }
  bool GetIsUseDownloaderInScript() const { return values_.use_downloader_in_script; }
  const std::string& GetProj4Args() const { return values_.proj4_args; }
  const Ref<ICoordConverter>& GetCoordConverter() const { return values_.coord_converter; }
};

using IMapTypeGUIConfigStatic = TMapTypeGUIConfigStatic;
using IMapAbilitiesConfigStatic = TMapAbilitiesConfigStatic;
using ITileDownloaderConfigStatic = TTileDownloaderConfigStatic;
using ITileDownloadRequestBuilderConfigStatic = TTileDownloadRequestBuilderConfigStatic;

}  // namespace zav
