/*
 * Turns stored texts into versions of two kinds: one keeps the text whole, the other splits it
 * into path, server number and date. A version that does not fit a factory is converted by way of
 * its store string. The list holds one factory of each kind and picks by the cache type code.
 */
#include "storage/versions/map_version_factory.h"

#include "core/text/number_text.h"
#include "core/text/text.h"
#include "storage/config/cache_type_codes.h"

namespace zav {
namespace {

// 0 for a text that is no server number.
uint16_t ParseServerNumber(std::string_view text) {
  // " 7 " gives 7, while "abc", "-1" and "70000", which exceeds 65535, all give 0.
  const int32_t number = TryStrToInt(Trim(text)).value_or(0);
  return number > 0 && number <= UINT16_MAX ? static_cast<uint16_t>(number) : 0;
}

}  // namespace

Ref<IMapVersionInfo> TMapVersionFactorySimpleString::CreateByStoreString(std::string_view text,
                                                                         bool show_prev_version) const {
  return MakeRef<TMapVersionInfo>(std::string(text), show_prev_version);
}

Ref<IMapVersionInfo> TMapVersionFactorySimpleString::CreateByMapVersion(const Ref<IMapVersionInfo>& version,
                                                                        bool show_prev_version) const {
  if (version && version->GetShowPrevVersion() == show_prev_version) return version;
  return CreateByStoreString(StoreStringOf(version), show_prev_version);
}

bool TMapVersionFactorySimpleString::IsSameFactory(const Ref<IMapVersionFactory>& other) const {
  // The factories have no state, so being of the same class is enough.
  return static_cast<bool>(RefCast<TMapVersionFactorySimpleString>(other));
}

// "cache\3[2012]" is cut at the bracket into the date "2012" and "cache\3", then at the backslash
// into the path "cache" and the number 3.
Ref<IMapVersionInfo> TMapVersionFactoryGE::CreateByStoreString(std::string_view text, bool) const {
  std::string_view date;
  if (const size_t open = text.find('['); open != std::string_view::npos) {
    date = text.substr(open + 1);
    // Without a closing bracket the rest of the text is the date.
    date = date.substr(0, date.find(']'));
    text = text.substr(0, open);
  }
  const size_t slash = text.find('\\');
  const bool has_slash = slash != std::string_view::npos;
  const uint16_t number = ParseServerNumber(has_slash ? text.substr(slash + 1) : text);
  // Without a backslash the text is one or the other: "3" is a number with no path, "cache" a path
  // with no number.
  const std::string_view path = has_slash || number == 0 ? text.substr(0, slash) : std::string_view();
  return CreateByParts(number, std::string(date), std::string(path));
}

Ref<IMapVersionInfo> TMapVersionFactoryGE::CreateByMapVersion(const Ref<IMapVersionInfo>& version, bool) const {
  // A structured version is returned as it is, since a trip through the text can change it: the
  // path "12" without a number would come back as number 12.
  return RefCast<IMapVersionInfoGE>(version) ? version : CreateByStoreString(StoreStringOf(version), false);
}

bool TMapVersionFactoryGE::IsSameFactory(const Ref<IMapVersionFactory>& other) const {
  return static_cast<bool>(RefCast<TMapVersionFactoryGE>(other));
}

Ref<IMapVersionInfo> TMapVersionFactoryGE::CreateByParts(uint16_t server_number, std::string tile_date,
                                                         std::string path) const {
  return MakeRef<TMapVersionInfoGE>(server_number, std::move(tile_date), std::move(path));
}

// Any code that is not a cache library's gets the plain text factory.
Ref<IMapVersionFactory> TMapVersionFactoryList::GetVersionFactoryByCacheType(int code) const {
  return IsCacheLibraryCode(code) ? structured_ : simple_;
}

}  // namespace zav
