// The short plain text shown as an item's hint.
#pragma once

#include <string>
#include <string_view>

#include "core/ref.h"

namespace zav {

// Works by search and replace, not by parsing. Safe from any thread.
class THtmlToHintTextConverterStuped final : public IInterface {
 public:
  // Name and description without markup, in lines of about 40 characters and cut after about 500. A name that occurs
  // in the description is left out.
  std::string Convert(std::string_view name, std::string_view description) const;
};

using IHtmlToHintTextConverter = THtmlToHintTextConverterStuped;

}  // namespace zav
