#include "settings/setting_kinds.h"

#include "core/text/number_text.h"
#include "platform/secret.h"

namespace zav {
namespace {

// Followed by the protected bytes in hexadecimal.
constexpr std::string_view kProtectedMarker = "{protected}";

std::optional<std::string> Unprotect(std::string_view hex) {
  std::string sealed;
  for (; hex.size() >= 2; hex.remove_prefix(2)) {
    const int high = HexDigitValue(hex[0]);
    const int low = HexDigitValue(hex[1]);
    if (high < 0 || low < 0) break;
    sealed += static_cast<char>(high << 4 | low);
  }
  return hex.empty() ? platform::UnprotectSecret(sealed) : std::nullopt;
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
    std::string text(kProtectedMarker);
    for (const char byte : *sealed) text += IntToHex(static_cast<uint8_t>(byte), 2);
    provider.WriteString(key_.name, text);
  }
}

FlagSetting::FlagSetting(TConfigDataElementBase& owner, SettingKey key, bool initial)
    : SettingBase(owner), key_(key.name), written_(key.written), value_(initial) {}

void FlagSetting::Set(bool value) {
  owner_.Change([&] {
    if (value_.exchange(value) != value) SetChanged();
  });
}

void FlagSetting::Read(const IConfigDataProvider& provider) { value_ = provider.ReadBool(key_, value_); }

void FlagSetting::Write(IConfigDataWriteProvider& provider) const {
  if (written_) provider.WriteBool(key_, value_);
}

}  // namespace zav
