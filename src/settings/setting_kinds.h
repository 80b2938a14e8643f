// Settings that are stored or announced in a way of their own.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "config/setting.h"

namespace zav {

// A number that is clamped. Having to clamp counts as a change, so that whoever shows the value shows it again.
class CorrectedSetting final : public Setting<int> {
 public:
  CorrectedSetting(TConfigDataElementBase& owner, SettingKey key, int initial, Clamp<int> range);
};

// Plain text in memory, and protected for the current user when it is written. A plain stored value is read as it is;
// a protected one that cannot be opened, as on another machine, counts as missing.
class PasswordSetting : public Setting<std::string> {
 public:
  using Setting::Setting;

  void Read(const IConfigDataProvider& provider) override;
  void Write(IConfigDataWriteProvider& provider) const override;
};

// Always stores a new value, but announces it only while `matters` holds.
template <class Base>
class AnnouncedWhile final : public Base {
 public:
  template <class T>
  AnnouncedWhile(TConfigDataElementBase& owner, SettingKey key, T initial, std::function<bool()> matters)
      : Base(owner, key, std::move(initial)), matters_(std::move(matters)) {}

 private:
  void SetChanged() override {
    if (matters_()) Base::SetChanged();
  }

  const std::function<bool()> matters_;
};

// A switch whose Get takes no lock. Set announces a change; reading it from a provider does not.
class FlagSetting final : public SettingBase {
 public:
  FlagSetting(TConfigDataElementBase& owner, SettingKey key, bool initial);

  bool Get() const { return value_; }
  void Set(bool value);

  void Read(const IConfigDataProvider& provider) override;
  void Write(IConfigDataWriteProvider& provider) const override;

 private:
  const std::string key_;
  const bool written_;
  std::atomic<bool> value_;
};

}  // namespace zav
