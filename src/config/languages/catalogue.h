// A gettext message catalogue (".mo").
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/io/binary_data.h"

namespace zav {

class Catalogue {
 public:
  Catalogue() = default;
  // Takes either byte order, in UTF-8 or a Windows code page. Damaged bytes give an empty catalogue.
  explicit Catalogue(Ref<IBinaryData> file);

  // The text itself when it has no translation.
  std::string Translate(std::string_view text) const;

 private:
  bool ReadMessages();

  Ref<IBinaryData> file_;
  std::unordered_map<std::string_view, std::string_view> messages_;  // These point into `file_`.
  int code_page_ = 0;                                                // 0 is UTF-8.
};

}  // namespace zav
