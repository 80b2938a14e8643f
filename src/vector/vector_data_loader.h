// The one interface of every reader of vector files.
#pragma once

#include "core/io/binary_data.h"
#include "vector/items/vector_data_factory.h"
#include "vector/items/vector_data_list.h"

namespace zav {

enum class MarkGeometryKind : uint8_t { kPoint = 1, kPath = 2, kPolygon = 3 };

// For callers that want styles and extra attributes as well as geometry.
class IImportVectorDataOptions : public virtual IInterface {
 public:
  virtual bool GetImportAppearance() const = 0;
  // Both may return nil.
  virtual Ref<IMarkParamFactory> GetMarkAttributesFactory() const = 0;
  virtual Ref<IMarkAttributeList> GetMarkAttributes(MarkGeometryKind kind) const = 0;
};

// Safe from any thread.
class IVectorDataLoader : public virtual IInterface {
 public:
  // Nil when nothing was built. `data` and `options` may be nil; `id_data` is handed through to the factory.
  virtual Ref<IVectorDataItemList> Load(const Ref<IBinaryData>& data, VectorIdData id_data,
                                        const Ref<IImportVectorDataOptions>& options,
                                        const Ref<IVectorDataFactory>& factory) const = 0;
};

}  // namespace zav
