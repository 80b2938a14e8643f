// One value of a configuration element, declared in one line with its key, default and rule:
//
//   Setting<int> MaxSize{*this, "UICachePerZmp", 100, Clamp{0, 400}};
//
// It is read and written with its element, guarded by the element's lock, and announces its changes through it.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "config/config_data_element.h"

namespace zav {

// Rules turn a requested value into the one to store, or into nothing to keep the old one.
template <class T>
struct Clamp {
  T low, high;
  std::optional<T> operator()(T value) const { return std::clamp(value, low, high); }
};

template <class T>
struct IgnoreOutside {
  T low, high;
  std::optional<T> operator()(T value) const {
    return value >= low && value <= high ? std::optional<T>(value) : std::nullopt;
  }
};

template <class T>
Clamp(T, T) -> Clamp<T>;
template <class T>
IgnoreOutside(T, T) -> IgnoreOutside<T>;

// Where a setting is stored. A plain text is a key that is read and written.
struct SettingKey {
  SettingKey(const char* name = nullptr, bool written = true) : name(name), written(written) {}

  const char* name;
  bool written;
};

inline const SettingKey kNotStored;
inline SettingKey NeverWritten(const char* name) { return {name, false}; }

// Typed access to a provider. A type narrower than 32 bits, an enumeration too, keeps the low bits of what is stored.
template <class T>
T ReadValue(const IConfigDataProvider& provider, std::string_view key, const T& fallback) {
  if constexpr (std::is_same_v<T, bool>) {
    return provider.ReadBool(key, fallback);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return provider.ReadString(key, fallback);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(provider.ReadFloat(key, fallback));
  } else {
    return static_cast<T>(provider.ReadInteger(key, static_cast<int32_t>(fallback)));
  }
}

template <class T>
void WriteValue(IConfigDataWriteProvider& provider, std::string_view key, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    provider.WriteBool(key, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    provider.WriteString(key, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    provider.WriteFloat(key, value);
  } else {
    provider.WriteInteger(key, static_cast<int32_t>(value));
  }
}

// Writes a value that differs from its default, and deletes the key of one that does not.
template <class T>
void WriteDifference(IConfigDataWriteProvider& provider, std::string_view key, const T& value, const T& by_default) {
  value == by_default ? provider.DeleteValue(key) : WriteValue(provider, key, value);
}

template <class T>
concept Storable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// A type that is not Storable can be a setting too, but is never stored.
template <class T>
class Setting : public SettingBase {
 public:
  using Rule = std::function<std::optional<T>(T)>;

  Setting(TConfigDataElementBase& owner, SettingKey key, T initial, Rule rule = nullptr)
      : SettingBase(owner), key_(key), rule_(std::move(rule)), value_(std::move(initial)) {}

  T Get() const {
    ConfigReadLock lock(owner_);
    return value_;
  }

  // Announces nothing when the value stays the same.
  void Set(T requested) {
    owner_.Change([&] {
      std::optional<T> value = rule_ ? rule_(std::move(requested)) : std::move(requested);
      if (!value || *value == value_) return;
      value_ = std::move(*value);
      SetChanged();
    });
  }

  void Read(const IConfigDataProvider& provider) override {
    if constexpr (Storable<T>) {
      if (key_.name) Set(ReadValue(provider, key_.name, value_));
    }
  }

  void Write(IConfigDataWriteProvider& provider) const override {
    if constexpr (Storable<T>) {
      if (key_.name && key_.written) WriteValue(provider, key_.name, value_);
    }
  }

 protected:
  const SettingKey key_;
  const Rule rule_;
  T value_;
};

}  // namespace zav
