#include "config/languages/string_config.h"

namespace zav {

TStringConfigDataElementWithDefBase::TStringConfigDataElementWithDefBase(Ref<ILanguageManager> languages, bool store,
                                                                         std::string key, bool store_default)
    : languages_(std::move(languages)), store_(store), key_(std::move(key)), store_default_(store_default) {}

std::string TStringConfigDataElementWithDefBase::GetDefaultValue() const {
  ConfigReadLock lock(*this);
  return default_;
}

// The listener makes a virtual call, so it is attached only while the whole object exists.
void TStringConfigDataElementWithDefBase::AfterConstruction() {
  TConfigDataElementBase::AfterConstruction();
  on_language_change_ = Subscription(languages_->GetChangeNotifier(), [this] { FollowLanguage(); });
  FollowLanguage();
}

void TStringConfigDataElementWithDefBase::BeforeDestruction() noexcept {
  on_language_change_.Reset();
  TConfigDataElementBase::BeforeDestruction();
}

void TStringConfigDataElementWithDefBase::DoReadConfig(const Ref<IConfigDataProvider>& provider) {
  if (store_ && provider) SetValue(provider->ReadString(key_, GetValue()));
}

void TStringConfigDataElementWithDefBase::DoWriteConfig(const Ref<IConfigDataWriteProvider>& provider) {
  if (!store_ || !provider) return;
  if (store_default_ || GetValue() != default_) {
    provider->WriteString(key_, GetValue());
  } else {
    provider->DeleteValue(key_);
  }
}

void TStringConfigDataElementWithDefBase::FollowLanguage() {
  Change([this] {
    std::string new_default = GetLanguageDefault();
    if (GetValue() == default_) SetValue(new_default);
    default_ = std::move(new_default);
  });
}

}  // namespace zav
