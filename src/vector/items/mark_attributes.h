// The extra named values of a mark. The caller of an import defines which it knows, and so decides whether each becomes
// a parameter of the mark, a part of its description, both or neither.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/lists/interface_list.h"

namespace zav {

class IMarkParam : public virtual IInterface {
 public:
  virtual int32_t GetKind() const = 0;
};

class IMarkAttribute : public virtual IInterface {
 public:
  // A value goes into the description unless it is stored as a parameter; the second flag turns that round.
  static constexpr uint8_t kStoreAsParam = 2;
  static constexpr uint8_t kInvertDescription = 4;

  virtual std::string GetName() const = 0;
  virtual uint8_t GetFlags() const = 0;
};

using IMarkAttributeList = ISimpleInterfaceList<IMarkAttribute>;

class IMarkParamFactory : public virtual IInterface {
 public:
  // May return nil.
  virtual Ref<IMarkParam> CreateParam(const Ref<IMarkAttribute>& definition, std::string_view text) const = 0;
};

class TMarkParams final : public TSimpleInterfaceList<IMarkParam> {
 public:
  // Nil for a bad index.
  Ref<IMarkParam> GetItem(int index) const;
  // The last parameter of that kind, or -1.
  int IndexOfKind(int32_t kind) const;
};

using IMarkParams = TMarkParams;

// The first definition of that name, ignoring case, or nil.
Ref<IMarkAttribute> FindMarkAttributeByName(const IMarkAttributeList& definitions, std::string_view name);

// Both add to `params`, which they make if it is nil, and return whether the value also belongs in the description.
// Without a factory or a definition it does.
bool AddMarkParam(const Ref<IMarkAttribute>& definition, std::string_view text, const IMarkParamFactory& factory,
                  Ref<IMarkParams>& params);
bool ApplyMarkAttribute(std::string_view name, std::string_view text, const Ref<IMarkParamFactory>& factory,
                        const Ref<IMarkAttributeList>& definitions, Ref<IMarkParams>& params);

}  // namespace zav
