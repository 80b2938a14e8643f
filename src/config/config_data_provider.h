// A provider is one node of a tree of settings, with named values and named sub nodes. One tree of providers serves
// one thread at a time. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/io/binary_data.h"
#include "core/lists/static_lists.h"
#include "core/ref.h"
#include "platform/clock.h"

namespace zav {

// A value that is missing or does not parse gives `fallback`.
class IConfigDataProvider : public virtual IInterface {
 public:
  // Nil when there is no such node.
  virtual Ref<IConfigDataProvider> GetSubItem(std::string_view name) const = 0;
  // Nil and an empty buffer both mean "no value".
  virtual Ref<IBinaryData> ReadBinary(std::string_view name) const = 0;
  virtual std::string ReadString(std::string_view name, std::string_view fallback) const = 0;
  std::string ReadAnsiString(std::string_view name, std::string_view fallback) const {
    return ReadString(name, fallback);
  }
  virtual int32_t ReadInteger(std::string_view name, int32_t fallback) const = 0;
  virtual bool ReadBool(std::string_view name, bool fallback) const = 0;
  virtual TDateTime ReadDate(std::string_view name, TDateTime fallback) const = 0;
  virtual TDateTime ReadDateTime(std::string_view name, TDateTime fallback) const = 0;
  virtual double ReadFloat(std::string_view name, double fallback) const = 0;
  virtual TDateTime ReadTime(std::string_view name, TDateTime fallback) const = 0;
  virtual Ref<IStringListStatic> ReadSubItemsList() const = 0;
  virtual Ref<IStringListStatic> ReadValuesList() const = 0;
};

class IConfigDataWriteProvider : public virtual IConfigDataProvider {
 public:
  virtual Ref<IConfigDataWriteProvider> GetOrCreateSubItem(std::string_view name) = 0;
  virtual void DeleteSubItem(std::string_view name) = 0;
  virtual void DeleteValue(std::string_view name) = 0;
  virtual void DeleteValues() = 0;
  virtual void WriteBinary(std::string_view name, const Ref<IBinaryData>& value) = 0;
  virtual void WriteString(std::string_view name, std::string_view value) = 0;
  void WriteAnsiString(std::string_view name, std::string_view value) { WriteString(name, value); }
  virtual void WriteInteger(std::string_view name, int32_t value) = 0;
  virtual void WriteBool(std::string_view name, bool value) = 0;
  virtual void WriteDate(std::string_view name, TDateTime value) = 0;
  virtual void WriteDateTime(std::string_view name, TDateTime value) = 0;
  virtual void WriteFloat(std::string_view name, double value) = 0;
  virtual void WriteTime(std::string_view name, TDateTime value) = 0;
};

}  // namespace zav
