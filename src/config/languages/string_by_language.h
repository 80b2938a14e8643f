// A text with one variant for each language of the list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_data_provider.h"
#include "config/languages/language_list.h"

namespace zav {

// Safe from any thread.
class IStringByLanguage : public virtual IInterface {
 public:
  // An index outside the list gives the default.
  virtual std::string GetString(int language_index) const = 0;
  virtual std::string GetDefault() const = 0;
};

class TStringByLanguageWithStaticList final : public IStringByLanguage {
 public:
  // At least one text; the first is the default.
  explicit TStringByLanguageWithStaticList(std::vector<std::string> texts);

  std::string GetString(int language_index) const override;
  std::string GetDefault() const override { return texts_.front(); }

 private:
  const std::vector<std::string> texts_;
};

// For each language the value of "<key>_<code>", else that of `key`, else `fallback`.
std::vector<std::string> ReadStringListByLanguage(const ILanguageListStatic& languages,
                                                  const IConfigDataProvider& provider, std::string_view key,
                                                  std::string_view fallback);
Ref<IStringByLanguage> ReadStringByLanguage(const ILanguageListStatic& languages, const IConfigDataProvider& provider,
                                            std::string_view key, std::string_view fallback);

}  // namespace zav
