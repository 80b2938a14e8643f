// What the callbacks of the outside database library and the scans of its tiles ask of their storage. The library
// knows the storage as its host: the storage hands it a pointer to this interface, which comes back with every
// callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/content_type_info.h"
#include "storage/versions/map_version_config.h"

namespace zav {

class IDbmsHost : public virtual IInterface {
 public:
  // The version that a text of the library stores.
  virtual Ref<IMapVersionInfo> VersionOfText(const std::string& text) const = 0;
  // The content type of that name, and the storage's own one for the empty name.
  virtual Ref<IContentTypeInfoBasic> ContentTypeOfText(const std::string& name) const = 0;
  // Nil while the storage has none.
  virtual Ref<IMapVersionConfig> VersionConfig() const = 0;
  // Makes a call to the library under the lock around every such call, held alone or shared.
  virtual uint8_t CallLocked(bool exclusive, const std::function<uint8_t()>& call) = 0;
};

}  // namespace zav
