// The content type of tiles that hold vector data. Immutable, and so safe from any thread.
#pragma once

#include <string>

#include "content/content_type_info.h"
#include "vector/vector_data_loader.h"

namespace zav {

class TContentTypeInfoVector final : public IContentTypeInfoBasic {
 public:
  TContentTypeInfoVector(std::string content_type, std::string default_ext, Ref<IVectorDataLoader> loader)
      : IContentTypeInfoBasic(ContentKind::kVector, std::move(content_type), std::move(default_ext)),
        loader_(std::move(loader)) {}

  const Ref<IVectorDataLoader>& GetLoader() const { return loader_; }

 private:
  const Ref<IVectorDataLoader> loader_;
};

using IContentTypeInfoVector = TContentTypeInfoVector;

}  // namespace zav
