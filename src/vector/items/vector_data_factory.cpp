#include "vector/items/vector_data_factory.h"

namespace zav {

IVectorDataFactory::IVectorDataFactory(Ref<IHashFunction> hash_function, Ref<IHtmlToHintTextConverter> hint_converter)
    : hash_function_(std::move(hash_function)), hint_converter_(std::move(hint_converter)) {
  Assert(hash_function_ && hint_converter_);
}

Ref<IVectorDataItemPoint> IVectorDataFactory::BuildPoint(VectorIdData id_data, std::string name,
                                                         std::string description, TDoublePoint point) const {
  const THashValue hash = hash_function_->CalcDoublePointHash(point);
  return MakeRef<TVectorDataItemPoint>(Describe(id_data, std::move(name), std::move(description), hash), point);
}

Ref<IVectorDataItemLine> IVectorDataFactory::BuildPath(VectorIdData id_data, std::string name, std::string description,
                                                       const Ref<ILonLatPath>& path) const {
  Assert(path);
  return MakeRef<TVectorDataItemPath>(Describe(id_data, std::move(name), std::move(description), path->GetHash()),
                                      path);
}

Ref<IVectorDataItemPoly> IVectorDataFactory::BuildPoly(VectorIdData id_data, std::string name, std::string description,
                                                       const Ref<ILonLatPolygon>& polygon) const {
  Assert(polygon);
  return MakeRef<TVectorDataItemPolygon>(Describe(id_data, std::move(name), std::move(description), polygon->GetHash()),
                                         polygon);
}

IVectorDataFactory::Info IVectorDataFactory::Describe(VectorIdData id_data, std::string name, std::string description,
                                                      THashValue geometry_hash) const {
  Info info{hint_converter_, geometry_hash, std::move(name), std::move(description)};
  hash_function_->UpdateWithString(info.hash, info.name);
  hash_function_->UpdateWithString(info.hash, info.description);
  Identify(id_data, info);
  return info;
}

void TVectorDataFactoryForMap::Identify(VectorIdData id_data, Info& info) const {
  Assert(id_data);
  info.url_prefix = id_data->UrlPrefix;
  info.index = id_data->NextIndex++;
}

}  // namespace zav
