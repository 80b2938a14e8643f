// A text setting whose default depends on the language. While the value equals the default, it follows the language.
#pragma once

#include <string>

#include "config/languages/language_manager.h"
#include "config/languages/string_by_language.h"
#include "config/setting.h"

namespace zav {

class TStringConfigDataElementWithDefBase : public TConfigDataElementBase {
 public:
  std::string GetValue() const { return value_.Get(); }
  void SetValue(std::string value) { value_.Set(std::move(value)); }
  std::string GetDefaultValue() const;

 protected:
  // Without `store` nothing is read or written. Without `store_default` a value equal to the default deletes its key.
  TStringConfigDataElementWithDefBase(Ref<ILanguageManager> languages, bool store, std::string key, bool store_default);

  virtual std::string GetLanguageDefault() const = 0;

  void AfterConstruction() override;
  void BeforeDestruction() noexcept override;
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override;
  void DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) override;

  const Ref<ILanguageManager> languages_;

 private:
  void FollowLanguage();

  const bool store_;
  const std::string key_;
  const bool store_default_;
  std::string default_;
  Setting<std::string> value_{*this, kNotStored, ""};
  Subscription on_language_change_;
};

using IStringConfigDataElement = TStringConfigDataElementWithDefBase;

class TStringConfigDataElementWithLanguage final : public TStringConfigDataElementWithDefBase {
 public:
  TStringConfigDataElementWithLanguage(Ref<ILanguageManager> languages, bool store, std::string key, bool store_default,
                                       Ref<IStringByLanguage> defaults)
      : TStringConfigDataElementWithDefBase(std::move(languages), store, std::move(key), store_default),
        defaults_(std::move(defaults)) {}

 private:
  std::string GetLanguageDefault() const override {
    return defaults_->GetString(languages_->GetCurrentLanguageIndex());
  }

  const Ref<IStringByLanguage> defaults_;
};

}  // namespace zav
