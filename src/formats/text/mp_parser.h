// Reads the first polygon of a text map (".mp").
#pragma once

#include "formats/text/text_loader.h"

namespace zav {

// Takes the first "Data0=" line inside a "[POLYGON]" section. Fewer than three points give nil.
class TMpSimpleParser final : public TextLoader {
 public:
  using TextLoader::TextLoader;

 private:
  Ref<IVectorDataItemList> Read(const Ref<IBinaryData>& data, const Makers& makers) const override;
};

}  // namespace zav
