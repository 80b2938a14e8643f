// Converters of tile bytes from one content type to another. Immutable, and so safe from any thread.
#pragma once

#include "content/content_type_info.h"
#include "core/io/binary_data.h"

namespace zav {

class IContentConverter : public IInterface {
 public:
  const Ref<IContentTypeInfoBasic>& GetSource() const { return source_; }
  const Ref<IContentTypeInfoBasic>& GetTarget() const { return target_; }
  virtual bool GetIsSimpleCopy() const { return false; }
  // Raises for bytes that are not of the source type.
  virtual Ref<IBinaryData> Convert(const Ref<IBinaryData>& data) const = 0;

 protected:
  IContentConverter(Ref<IContentTypeInfoBasic> source, Ref<IContentTypeInfoBasic> target)
      : source_(std::move(source)), target_(std::move(target)) {}

 private:
  const Ref<IContentTypeInfoBasic> source_;
  const Ref<IContentTypeInfoBasic> target_;
};

// Between two names of one format.
class TContentConverterSimpleCopy final : public IContentConverter {
 public:
  TContentConverterSimpleCopy(Ref<IContentTypeInfoBasic> source, Ref<IContentTypeInfoBasic> target)
      : IContentConverter(std::move(source), std::move(target)) {}

  bool GetIsSimpleCopy() const override { return true; }
  Ref<IBinaryData> Convert(const Ref<IBinaryData>& data) const override { return data; }
};

// Decodes and encodes again.
class TContentConverterBitmap final : public IContentConverter {
 public:
  // Raises unless the source has a loader and the target a saver.
  TContentConverterBitmap(const Ref<IContentTypeInfoBitmap>& source, const Ref<IContentTypeInfoBitmap>& target);

  Ref<IBinaryData> Convert(const Ref<IBinaryData>& data) const override;

 private:
  const Ref<IBitmapTileLoader> loader_;
  const Ref<IBitmapTileSaver> saver_;
};

}  // namespace zav
