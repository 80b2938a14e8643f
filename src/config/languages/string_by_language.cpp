#include "config/languages/string_by_language.h"

#include <utility>

#include "core/exception.h"

namespace zav {

TStringByLanguageWithStaticList::TStringByLanguageWithStaticList(std::vector<std::string> texts)
    : texts_(std::move(texts)) {
  Assert(!texts_.empty());
}

std::string TStringByLanguageWithStaticList::GetString(int language_index) const {
  return language_index > 0 && std::cmp_less(language_index, texts_.size()) ? texts_[language_index] : GetDefault();
}

std::vector<std::string> ReadStringListByLanguage(const ILanguageListStatic& languages,
                                                  const IConfigDataProvider& provider, std::string_view key,
                                                  std::string_view fallback) {
  const std::string common = provider.ReadString(key, fallback);
  std::vector<std::string> texts;
  for (const std::string& code : languages) texts.push_back(provider.ReadString(std::string(key) + "_" + code, common));
  return texts;
}

Ref<IStringByLanguage> ReadStringByLanguage(const ILanguageListStatic& languages, const IConfigDataProvider& provider,
                                            std::string_view key, std::string_view fallback) {
  return MakeRef<TStringByLanguageWithStaticList>(ReadStringListByLanguage(languages, provider, key, fallback));
}

}  // namespace zav
