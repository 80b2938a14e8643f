// What the program knows about one kind of tile content. Immutable, and so safe from any thread.
#pragma once

#include <string>

#include "core/ref.h"
#include "imaging/codecs/bitmap_tile_codec.h"

namespace zav {

enum class ContentKind { kBitmap, kVector };

// RefCast it to the info of its kind to reach the loader.
class IContentTypeInfoBasic : public IInterface {
 public:
  ContentKind GetKind() const { return kind_; }
  // The MIME type.
  const std::string& GetContentType() const { return content_type_; }
  // With its point.
  const std::string& GetDefaultExt() const { return default_ext_; }
  bool IsCompatibleWith(const IContentTypeInfoBasic& other) const {
    return kind_ == other.kind_ && default_ext_ == other.default_ext_;
  }

 protected:
  IContentTypeInfoBasic(ContentKind kind, std::string content_type, std::string default_ext)
      : kind_(kind), content_type_(std::move(content_type)), default_ext_(std::move(default_ext)) {}

 private:
  const ContentKind kind_;
  const std::string content_type_;
  const std::string default_ext_;
};

class TContentTypeInfoBitmap final : public IContentTypeInfoBasic {
 public:
  // Either of `loader` and `saver` may be nil.
  TContentTypeInfoBitmap(std::string content_type, std::string default_ext, Ref<IBitmapTileLoader> loader,
                         Ref<IBitmapTileSaver> saver)
      : IContentTypeInfoBasic(ContentKind::kBitmap, std::move(content_type), std::move(default_ext)),
        loader_(std::move(loader)),
        saver_(std::move(saver)) {}

  const Ref<IBitmapTileLoader>& GetLoader() const { return loader_; }
  const Ref<IBitmapTileSaver>& GetSaver() const { return saver_; }

 private:
  const Ref<IBitmapTileLoader> loader_;
  const Ref<IBitmapTileSaver> saver_;
};

using IContentTypeInfoBitmap = TContentTypeInfoBitmap;

}  // namespace zav
