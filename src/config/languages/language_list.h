// The codes of the available languages ("en", "pt_BR"), in the order that every per-language text follows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lists/static_lists.h"
#include "core/text/text.h"

namespace zav {

class TLanguageListStatic final : public StaticList<std::string> {
 public:
  using StaticList::StaticList;

  const std::string& GetCode(int index) const { return GetItem(index); }

  // The position of the code, ignoring case.
  std::optional<int> FindCode(std::string_view code) const {
    for (int index = 0; index < GetCount(); ++index) {
      if (SameText(GetCode(index), code)) return index;
    }
    return std::nullopt;
  }
};

using ILanguageListStatic = TLanguageListStatic;

}  // namespace zav
