// The program's main settings: a writable INI file, with the module's resources under "zav:\Resource".
#pragma once

#include <string>
#include <string_view>

#include "config/providers/routing_provider.h"

namespace zav {

// A node with one sub node, whose name is matched exactly.
class TConfigDataProviderVirtualWithSubItem final : public EmptyProvider {
 public:
  TConfigDataProviderVirtualWithSubItem(std::string name, Ref<IConfigDataProvider> node)
      : name_(std::move(name)), node_(std::move(node)) {}

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override { return name == name_ ? node_ : nullptr; }
  Ref<IStringListStatic> ReadSubItemsList() const override { return TStringListStatic::CreateByStrings({name_}); }

 private:
  const std::string name_;
  const Ref<IConfigDataProvider> node_;
};

// The data resources of this module as binary values. A name's extension is ignored.
class TConfigDataProviderByResources final : public EmptyProvider {
 public:
  Ref<IBinaryData> ReadBinary(std::string_view name) const override;
};

// The file lies in `base_folder` and is named after the executable up to its first point. It is saved once this
// provider and every node taken from it are released.
class TZAVMainConfigProvider final : public TConfigDataWriteProviderWithGlobal {
 public:
  TZAVMainConfigProvider(std::string_view base_folder, std::string_view executable_name);
};

}  // namespace zav
