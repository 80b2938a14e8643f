/*
 * Keeps content types in two maps, by MIME type and by extension, and converters in a map of maps
 * from source to target type. Registration fills these maps and raises on a taken key.
 * DeriveConverters then walks the pairs of MIME types three times, and a pass fills only pairs
 * that are still empty, so earlier entries take precedence.
 */
#include "content/content_type_manager.h"

#include "core/exception.h"
#include "core/text/format.h"

namespace zav {
namespace {

template <class Map>
typename Map::mapped_type Find(const Map& map, std::string_view key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// emplace leaves an existing entry alone and reports false, so the first registration stays when a
// duplicate raises.
template <class Map>
void AddNew(Map& map, std::string_view key, const typename Map::mapped_type& value) {
  if (!map.emplace(key, value).second) throw Exception(Format("Content type key \"%s\" is already registered", key));
}

bool IsKind(const Ref<IContentTypeInfoBasic>& info, ContentKind kind) { return info && info->GetKind() == kind; }

// Two keys name one format when their infos carry the same MIME type. A key paired with itself
// therefore gets a copy too.
Ref<IContentConverter> MakeCopy(const Ref<IContentTypeInfoBasic>& source, const Ref<IContentTypeInfoBasic>& target) {
  if (source->GetContentType() != target->GetContentType()) return nullptr;
  return MakeRef<TContentConverterSimpleCopy>(source, target);
}

// Gives nil unless both are bitmap types that can be loaded and saved respectively, so the
// converter's constructor has nothing to raise about.
Ref<IContentConverter> MakeRecoder(const Ref<IContentTypeInfoBasic>& source, const Ref<IContentTypeInfoBasic>& target) {
  const auto from = RefCast<IContentTypeInfoBitmap>(source);
  const auto to = RefCast<IContentTypeInfoBitmap>(target);
  if (!from || !to || !from->GetLoader() || !to->GetSaver()) return nullptr;
  return MakeRef<TContentConverterBitmap>(from, to);
}

}  // namespace

Ref<IContentTypeInfoBasic> TContentTypeManagerBase::GetInfo(std::string_view content_type) const {
  return Find(by_type_, content_type);
}

Ref<IContentTypeInfoBasic> TContentTypeManagerBase::GetInfoByExt(std::string_view ext) const {
  return Find(by_ext_, ext);
}

bool TContentTypeManagerBase::GetIsBitmapType(std::string_view content_type) const {
  return IsKind(GetInfo(content_type), ContentKind::kBitmap);
}

bool TContentTypeManagerBase::GetIsBitmapExt(std::string_view ext) const {
  return IsKind(GetInfoByExt(ext), ContentKind::kBitmap);
}

bool TContentTypeManagerBase::GetIsVectorType(std::string_view content_type) const {
  return IsKind(GetInfo(content_type), ContentKind::kVector);
}

bool TContentTypeManagerBase::GetIsVectorExt(std::string_view ext) const {
  return IsKind(GetInfoByExt(ext), ContentKind::kVector);
}

Ref<IContentConverter> TContentTypeManagerBase::GetConverter(std::string_view source_type,
                                                             std::string_view target_type) const {
  const auto row = converters_.find(source_type);
  return row == converters_.end() ? nullptr : Find(row->second, target_type);
}

void TContentTypeManagerBase::AddType(const Ref<IContentTypeInfoBasic>& info,
                                      std::initializer_list<std::string_view> content_types) {
  AddNew(by_ext_, info->GetDefaultExt(), info);
  // With an empty list the type can be found by its extension only.
  for (const std::string_view content_type : content_types) AddNew(by_type_, content_type, info);
}

void TContentTypeManagerBase::AddConverter(const Ref<IContentConverter>& converter) {
  // The keys are the infos' own MIME types; other names of the same formats are served by
  // DeriveConverters.
  AddNew(converters_[converter->GetSource()->GetContentType()], converter->GetTarget()->GetContentType(), converter);
}

// Offers `make` every pair of MIME types that has no converter yet.
template <class Maker>
void TContentTypeManagerBase::FillMatrix(const Maker& make) {
  // The loops run over by_type_, which stays unchanged while new entries go into converters_.
  for (const auto& source : by_type_) {
    for (const auto& target : by_type_) {
      if (GetConverter(source.first, target.first)) continue;
      if (auto converter = make(source.first, target.first)) converters_[source.first][target.first] = converter;
    }
  }
}

void TContentTypeManagerBase::DeriveConverters() {
  // Copies come first because the second pass recognises the names of one format by them. Recoders
  // come last, or they would take the pairs of alias names that a special converter between bitmap
  // types should serve.
  FillMatrix([this](auto& source, auto& target) { return MakeCopy(GetInfo(source), GetInfo(target)); });
  FillMatrix([this](auto& source, auto& target) { return FindThroughAliases(source, target); });
  FillMatrix([this](auto& source, auto& target) { return MakeRecoder(GetInfo(source), GetInfo(target)); });
}

bool TContentTypeManagerBase::IsCopy(std::string_view source_type, std::string_view target_type) const {
  const Ref<IContentConverter> converter = GetConverter(source_type, target_type);
  return converter && converter->GetIsSimpleCopy();
}

// Looks for a converter whose source is a copy of source_type and whose target is a copy of
// target_type. Say one is registered from image/jpg to image/png: for image/jpeg to image/png, the
// row of image/jpeg holds only copies, but the row of image/jpg has the converter, as image/png is
// a copy of itself.
Ref<IContentConverter> TContentTypeManagerBase::FindThroughAliases(std::string_view source_type,
                                                                   std::string_view target_type) const {
  for (const auto& source_alias : by_type_) {
    if (!IsCopy(source_type, source_alias.first)) continue;
    // The row exists, as the first pass has paired each registered name at least with itself.
    for (const auto& [target_alias, converter] : converters_.at(source_alias.first)) {
      if (IsCopy(target_alias, target_type)) return converter;
    }
  }
  return nullptr;
}

}  // namespace zav
