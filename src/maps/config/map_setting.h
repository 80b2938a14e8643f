// What the settings of one map have in common: they start from the package's values, and only differences are stored.
#pragma once

#include <string>

#include "config/setting.h"

namespace zav {

// Writing a value that equals the package's deletes its key.
template <class T>
class MapSetting : public Setting<T> {
 public:
  MapSetting(TConfigDataElementBase& owner, const char* key, T package_value, typename Setting<T>::Rule rule = nullptr)
      : Setting<T>(owner, key, package_value, std::move(rule)), package_value_(std::move(package_value)) {}

  void Write(IConfigDataWriteProvider& provider) const override {
    if (this->value_ == package_value_) {
      provider.DeleteValue(this->key_.name);
    } else {
      WriteDifference(provider);
    }
  }

 private:
  virtual void WriteDifference(IConfigDataWriteProvider& provider) const { Setting<T>::Write(provider); }

  const T package_value_;
};

// Lines joined by CR LF. An INI file holds the four characters \r\n, in either letter case, for each break.
std::string ReadMultilineText(const IConfigDataProvider& provider, std::string_view key, std::string_view fallback);

class MultilineMapSetting final : public MapSetting<std::string> {
 public:
  using MapSetting::MapSetting;

  void Read(const IConfigDataProvider& provider) override { Set(ReadMultilineText(provider, key_.name, value_)); }

 private:
  void WriteDifference(IConfigDataWriteProvider& provider) const override;
};

}  // namespace zav
