// The makers of vector data items. An item's hash covers its geometry, name and description. Safe from any thread.
#pragma once

#include <atomic>
#include <string>

#include "vector/items/vector_data_item.h"

namespace zav {

// Numbers the items of one source. It belongs to the caller and must outlive the calls that are given it.
struct TVectorDataItemOfMapIdData {
  Ref<IStringProvider> UrlPrefix;
  std::atomic<int32_t> NextIndex{0};
};

// What a reader hands through to the factory; null for a factory that needs none.
using VectorIdData = TVectorDataItemOfMapIdData*;

class IVectorDataFactory : public IInterface {
 public:
  Ref<IVectorDataItemPoint> BuildPoint(VectorIdData id_data, std::string name, std::string description,
                                       TDoublePoint point) const;
  Ref<IVectorDataItemLine> BuildPath(VectorIdData id_data, std::string name, std::string description,
                                     const Ref<ILonLatPath>& path) const;
  Ref<IVectorDataItemPoly> BuildPoly(VectorIdData id_data, std::string name, std::string description,
                                     const Ref<ILonLatPolygon>& polygon) const;

 protected:
  using Info = TVectorDataItemBase::Info;

  IVectorDataFactory(Ref<IHashFunction> hash_function, Ref<IHtmlToHintTextConverter> hint_converter);

 private:
  virtual void Identify(VectorIdData id_data, Info& info) const = 0;
  Info Describe(VectorIdData id_data, std::string name, std::string description, THashValue geometry_hash) const;

  const Ref<IHashFunction> hash_function_;
  const Ref<IHtmlToHintTextConverter> hint_converter_;
};

// Ignores the id data.
class TVectorDataFactorySimple final : public IVectorDataFactory {
 public:
  TVectorDataFactorySimple(Ref<IHashFunction> hash_function, Ref<IHtmlToHintTextConverter> hint_converter)
      : IVectorDataFactory(std::move(hash_function), std::move(hint_converter)) {}

 private:
  void Identify(VectorIdData, Info&) const override {}
};

// Requires the id data, from which each item gets its information URL.
class TVectorDataFactoryForMap final : public IVectorDataFactory {
 public:
  TVectorDataFactoryForMap(Ref<IHashFunction> hash_function, Ref<IHtmlToHintTextConverter> hint_converter)
      : IVectorDataFactory(std::move(hash_function), std::move(hint_converter)) {}

 private:
  void Identify(VectorIdData id_data, Info& info) const override;
};

}  // namespace zav
