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

namespace detail {
struct OwnKeyText {
  std::string text;
};
}  // namespace detail

// A switch whose Get takes no lock: it reads an atomic copy of the value, which follows every change. Set announces a
// change; reading it from a provider does not. Its key may be made at run time, so it keeps its own copy of the text.
class FlagSetting final : private detail::OwnKeyText, public Setting<bool> {
 public:
  FlagSetting(TConfigDataElementBase& owner, SettingKey key, bool initial);

  bool Get() const { return copy_; }

  void Read(const IConfigDataProvider& provider) override;

 private:
  void SetChanged() override;

  std::atomic<bool> copy_;
};

}  // namespace zav
