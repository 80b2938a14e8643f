// What the readers of line-oriented files share. None of them uses the import options or raises for bad content.
#pragma once

#include "vector/vector_data_loader.h"
#include "vector/vector_items_factory.h"

namespace zav {

class TextLoader : public IVectorDataLoader {
 public:
  explicit TextLoader(Ref<IVectorItemsFactory> items_factory) : items_factory_(std::move(items_factory)) {
    Assert(items_factory_);
  }

  Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                const Ref<IImportVectorDataOptions>&,
                                const Ref<IVectorDataFactory>& factory) const final {
    Assert(factory);
    return data ? Read(data, {*items_factory_, *factory, id_data}) : nullptr;
  }

  struct Makers {
    const IVectorItemsFactory& geometry;
    const IVectorDataFactory& items;
    VectorIdData id_data;
  };

 private:
  virtual Ref<IVectorDataItemList> Read(const Ref<IBinaryData>& data, const Makers& makers) const = 0;

  const Ref<IVectorItemsFactory> items_factory_;
};

}  // namespace zav
