// The available user-interface languages and the choice among them, stored under "Lang".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/config_data_element.h"
#include "config/languages/language_list.h"

namespace zav {

// The current language is process-wide (config/languages/translation.h), so all managers share it.
class TLanguageManager final : public TConfigDataElementBase {
 public:
  // Lists "en", then the catalogues "<code>.mo" of `folder`, which need not exist.
  explicit TLanguageManager(std::string_view folder);

  std::string GetCurrentLanguageCode() const { return list_->GetCode(GetCurrentLanguageIndex()); }
  // An unlisted code is ignored.
  void SetCurrentLanguageCode(std::string_view code);
  // 0 when the current language is not listed.
  int GetCurrentLanguageIndex() const;
  // Below 0 means "en".
  void SetCurrentLanguageIndex(int index);
  const Ref<ILanguageListStatic>& GetLanguageList() const { return list_; }
  // In English.
  const std::string& GetLanguageName(int index) const { return names_->GetItem(index); }

 private:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;
  void SwitchTo(const std::string& code) const;

  const std::string folder_;
  Ref<ILanguageListStatic> list_;
  Ref<IStringListStatic> names_;
};

using ILanguageManager = TLanguageManager;

}  // namespace zav
