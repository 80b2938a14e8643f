// The MIME types that a map's server names wrongly, with what it means by them. Immutable.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "config/config_data_provider.h"
#include "core/text/text.h"

namespace zav {

class TContentTypeSubstByList final : public IInterface {
 public:
  // Reads "MimeTypeSubst", a list like "image/png=image/jpeg;text/html=image/jpeg". The first pair of a type holds.
  explicit TContentTypeSubstByList(const IConfigDataProvider& params);

  // A type that is not listed stands for itself.
  std::string GetContentType(std::string_view type) const;

 private:
  std::map<std::string, std::string, TextLess> substitutes_;
};

using IContentTypeSubst = TContentTypeSubstByList;

}  // namespace zav
