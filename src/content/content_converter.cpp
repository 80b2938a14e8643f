/*
 * Recodes a bitmap tile: the source type's loader decodes the bytes and the target type's saver
 * encodes the result.
 */
#include "content/content_converter.h"

#include "core/exception.h"

namespace zav {

TContentConverterBitmap::TContentConverterBitmap(const Ref<IContentTypeInfoBitmap>& source,
                                                 const Ref<IContentTypeInfoBitmap>& target)
    : IContentConverter(source, target), loader_(source->GetLoader()), saver_(target->GetSaver()) {
  // Both are checked here because Convert uses them without a test.
  if (!loader_) throw Exception("Can't load bitmap from source type");
  if (!saver_) throw Exception("Can't save bitmap to target type");
}

Ref<IBinaryData> TContentConverterBitmap::Convert(const Ref<IBinaryData>& data) const {
  Assert(data);
  return saver_->Save(*loader_->Load(*data));
}

}  // namespace zav
