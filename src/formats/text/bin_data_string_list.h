// The lines of a text file, taken one after another.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/io/binary_data.h"

namespace zav {

// The text ends at its first zero character. Nil data has no lines. Text without a byte-order mark, which is mostly
// numbers, is neither copied nor converted: pass what is more than ASCII through ToUtf8.
class TBinDataStringList {
 public:
  explicit TBinDataStringList(Ref<IBinaryData> data);
  TBinDataStringList(const TBinDataStringList&) = delete;
  TBinDataStringList& operator=(const TBinDataStringList&) = delete;

  // What has not been taken yet. This and the lines point into the object.
  std::string_view Text() const { return text_; }
  std::optional<std::string_view> NextLine();
  std::string ToUtf8(std::string_view piece) const;

 private:
  const Ref<IBinaryData> data_;
  std::string decoded_;
  bool is_utf8_ = false;
  std::string_view text_;
};

}  // namespace zav
