// Finds content types by MIME type or file extension, and converters between them. Immutable once it is made, and so
// safe from any thread. The program's own table is in content_type_manager_simple.h.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "content/content_converter.h"
#include "content/content_type_info.h"
#include "core/text/text.h"

namespace zav {

// Keys ignore case, and an extension includes its point. An unknown key gives nil or false.
class TContentTypeManagerBase : public IInterface {
 public:
  Ref<IContentTypeInfoBasic> GetInfo(std::string_view content_type) const;
  Ref<IContentTypeInfoBasic> GetInfoByExt(std::string_view ext) const;
  bool GetIsBitmapType(std::string_view content_type) const;
  bool GetIsBitmapExt(std::string_view ext) const;
  bool GetIsVectorType(std::string_view content_type) const;
  bool GetIsVectorExt(std::string_view ext) const;
  Ref<IContentConverter> GetConverter(std::string_view source_type, std::string_view target_type) const;

 protected:
  // For constructors: first the types, then the special converters, then DeriveConverters. A key that is already
  // taken raises.

  // Files `info` under its default extension and under each of `content_types`.
  void AddType(const Ref<IContentTypeInfoBasic>& info, std::initializer_list<std::string_view> content_types);
  // Files it under the MIME types of its source and target.
  void AddConverter(const Ref<IContentConverter>& converter);
  // Adds copies between the names of one format, the special converters under those names, and bitmap converters.
  void DeriveConverters();

 private:
  template <class Value>
  using ByKey = std::map<std::string, Value, TextLess>;

  template <class Maker>
  void FillMatrix(const Maker& make);
  bool IsCopy(std::string_view source_type, std::string_view target_type) const;
  Ref<IContentConverter> FindThroughAliases(std::string_view source_type, std::string_view target_type) const;

  ByKey<Ref<IContentTypeInfoBasic>> by_type_;
  ByKey<Ref<IContentTypeInfoBasic>> by_ext_;
  ByKey<ByKey<Ref<IContentConverter>>> converters_;
};

using IContentTypeManager = TContentTypeManagerBase;

}  // namespace zav
