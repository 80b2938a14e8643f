// The lines of a text file, in UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/io/binary_data.h"

namespace zav {

// The text ends at its first zero character. Nil data has no lines.
class TBinDataStringList {
 public:
  explicit TBinDataStringList(const Ref<IBinaryData>& data);
  TBinDataStringList(const TBinDataStringList&) = delete;
  TBinDataStringList& operator=(const TBinDataStringList&) = delete;

  const std::vector<std::string_view>& Lines() const { return lines_; }

 private:
  std::string text_;
  std::vector<std::string_view> lines_;
};

// The text that such a list holds.
std::string TextOfData(const Ref<IBinaryData>& data);

}  // namespace zav
