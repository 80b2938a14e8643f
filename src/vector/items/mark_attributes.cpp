#include "vector/items/mark_attributes.h"

#include "core/text/text.h"

namespace zav {

Ref<IMarkParam> TMarkParams::GetItem(int index) const {
  return index >= 0 && index < GetCount() ? items_[index] : nullptr;
}

int TMarkParams::IndexOfKind(int32_t kind) const {
  int index = GetCount() - 1;
  while (index >= 0 && items_[index]->GetKind() != kind) --index;
  return index;
}

Ref<IMarkAttribute> FindMarkAttributeByName(const IMarkAttributeList& definitions, std::string_view name) {
  for (const Ref<IMarkAttribute>& definition : definitions) {
    if (SameText(definition->GetName(), name)) return definition;
  }
  return nullptr;
}

bool AddMarkParam(const Ref<IMarkAttribute>& definition, std::string_view text, const IMarkParamFactory& factory,
                  Ref<IMarkParams>& params) {
  const uint8_t flags = definition->GetFlags();
  const bool stored = (flags & IMarkAttribute::kStoreAsParam) != 0;
  const bool inverted = (flags & IMarkAttribute::kInvertDescription) != 0;
  if (Ref<IMarkParam> param = stored ? factory.CreateParam(definition, text) : nullptr) {
    if (!params) params = MakeRef<TMarkParams>();
    params->Add(std::move(param));
  }
  return stored == inverted;
}

bool ApplyMarkAttribute(std::string_view name, std::string_view text, const Ref<IMarkParamFactory>& factory,
                        const Ref<IMarkAttributeList>& definitions, Ref<IMarkParams>& params) {
  if (!factory || !definitions) return true;
  const Ref<IMarkAttribute> definition = FindMarkAttributeByName(*definitions, name);
  return !definition || AddMarkParam(definition, text, *factory, params);
}

}  // namespace zav
