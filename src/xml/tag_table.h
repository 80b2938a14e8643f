// Tables of element names, and the texts that an element has gathered under them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/text.h"

namespace zav {

// The enumerator whose value is the index of `name` in `table`, ignoring case.
template <class Enum, size_t kSize>
std::optional<Enum> FindTag(const std::string_view (&table)[kSize], std::string_view name) {
  for (size_t i = 0; i < kSize; ++i) {
    if (table[i].size() == name.size() && SameText(table[i], name)) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

// A value that could not be read leaves an earlier one in place.
template <class T>
void SetIfPresent(std::optional<T>& field, const std::optional<T>& value) {
  if (value) field = value;
}

// One text for each enumerator, absent where the element had no such child.
template <class Enum, size_t kSize>
class TagTexts {
 public:
  std::optional<std::string>& operator[](Enum tag) { return texts_[static_cast<size_t>(tag)]; }
  const std::optional<std::string>& operator[](Enum tag) const { return texts_[static_cast<size_t>(tag)]; }

 private:
  std::array<std::optional<std::string>, kSize> texts_;
};

}  // namespace zav
