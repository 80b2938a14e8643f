#include "settings/setting_kinds.h"

#include "config/ini/value_text.h"
#include "platform/secret.h"

namespace zav {
namespace {

// Followed by the protected bytes in hexadecimal.
constexpr std::string_view kProtectedMarker = "{protected}";

// Nothing unless every letter is a hexadecimal digit of a whole byte.
std::optional<std::string> Unprotect(std::string_view hex) {
  const Ref<IBinaryData> sealed = value_text::ParseBinary(hex);
  if (sealed->Bytes().size() * 2 != hex.size()) return std::nullopt;
  return platform::UnprotectSecret(std::string(AsText(sealed->Bytes())));
}

}  // namespace

CorrectedSetting::CorrectedSetting(TConfigDataElementBase& owner, SettingKey key, int initial, Clamp<int> range)
    : Setting(owner, key, initial, [this, range](int requested) {
        const std::optional<int> corrected = range(requested);
        if (corrected != requested) SetChanged();
        return corrected;
      }) {}

void PasswordSetting::Read(const IConfigDataProvider& provider) {
  const std::string stored = provider.ReadString(key_.name, value_);
  if (!stored.starts_with(kProtectedMarker)) {
    Set(stored);
  } else if (const auto plain = Unprotect(std::string_view(stored).substr(kProtectedMarker.size()))) {
    Set(*plain);
  }
}

void PasswordSetting::Write(IConfigDataWriteProvider& provider) const {
  if (value_.empty()) {
    provider.WriteString(key_.name, "");
  } else if (const auto sealed = platform::ProtectSecret(value_)) {
    provider.WriteString(key_.name, std::string(kProtectedMarker) + value_text::BinaryText(AsBytes(*sealed)));
  }
}

FlagSetting::FlagSetting(TConfigDataElementBase& owner, SettingKey key, bool initial)
    : OwnKeyText{key.name}, Setting(owner, {OwnKeyText::text.c_str(), key.written}, initial), copy_(initial) {}

void FlagSetting::Read(const IConfigDataProvider& provider) {
  if (key_.name) copy_ = value_ = ReadValue(provider, key_.name, value_);
}

void FlagSetting::SetChanged() {
  copy_ = value_;
  Setting::SetChanged();
}

}  // namespace zav
