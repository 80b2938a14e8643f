// The short plain text shown as an item's hint.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ref.h"

namespace zav {

// Works by search and replace, not by parsing. Safe from any thread.
class THtmlToHintTextConverterStuped final : public IInterface {
 public:
  // Of the hashes by which the converter finds a tag's places, whose texts it then compares. Drawn once a process,
  // so that nobody can make a text in advance whose tags they mix up, which would cost time, though never a wrong hint.
  struct HashBases {
    uint32_t a;  // Below 1,000,000,007.
    uint32_t b;  // Below 998,244,353.
  };

  // A test may give the bases.
  explicit THtmlToHintTextConverterStuped(std::optional<HashBases> bases = std::nullopt);

  // Name and description without markup, in lines of about 40 characters and cut after about 500. A name that occurs
  // in the description is left out.
  std::string Convert(std::string_view name, std::string_view description) const;

 private:
  const HashBases bases_;
};

using IHtmlToHintTextConverter = THtmlToHintTextConverterStuped;

}  // namespace zav
