// What providers share: a node with nothing in it, and value writes reduced to one operation.
#pragma once

#include "config/config_data_provider.h"

namespace zav {

// Has no values and no sub nodes. A provider overrides what it does have.
class EmptyProvider : public virtual IConfigDataProvider {
 public:
  Ref<IConfigDataProvider> GetSubItem(std::string_view) const override { return nullptr; }
  Ref<IBinaryData> ReadBinary(std::string_view) const override { return nullptr; }
  std::string ReadString(std::string_view, std::string_view fallback) const override { return std::string(fallback); }
  int32_t ReadInteger(std::string_view, int32_t fallback) const override { return fallback; }
  bool ReadBool(std::string_view, bool fallback) const override { return fallback; }
  TDateTime ReadDate(std::string_view, TDateTime fallback) const override { return fallback; }
  TDateTime ReadDateTime(std::string_view, TDateTime fallback) const override { return fallback; }
  double ReadFloat(std::string_view, double fallback) const override { return fallback; }
  TDateTime ReadTime(std::string_view, TDateTime fallback) const override { return fallback; }
  Ref<IStringListStatic> ReadSubItemsList() const override { return MakeRef<TStringListStatic>(); }
  Ref<IStringListStatic> ReadValuesList() const override { return MakeRef<TStringListStatic>(); }
};

// Turns every typed write into a WriteString of the value's text in a settings file.
class TextWriteProvider : public IConfigDataWriteProvider {
 public:
  void WriteBinary(std::string_view name, const Ref<IBinaryData>& value) final;
  void WriteInteger(std::string_view name, int32_t value) final;
  void WriteBool(std::string_view name, bool value) final;
  void WriteDate(std::string_view name, TDateTime value) final;
  void WriteDateTime(std::string_view name, TDateTime value) final;
  void WriteFloat(std::string_view name, double value) final;
  void WriteTime(std::string_view name, TDateTime value) final;
};

// For a write to a place that cannot hold it.
[[noreturn]] void RaiseNotExpected();

}  // namespace zav
