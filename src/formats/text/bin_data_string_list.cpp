#include "formats/text/bin_data_string_list.h"

#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "platform/encoding.h"

namespace zav {

TBinDataStringList::TBinDataStringList(Ref<IBinaryData> data) : data_(std::move(data)) {
  if (data_) text_ = data_->Text();
  if (DetectTextEncoding(text_) != TextEncoding::kAnsi) {
    decoded_ = DecodeText(text_);
    text_ = decoded_;
  }
  text_ = text_.substr(0, text_.find('\0'));
}

std::optional<std::string_view> TBinDataStringList::NextLine() {
  if (text_.empty()) return std::nullopt;
  return TakeLine(text_);
}

std::string TBinDataStringList::ToUtf8(std::string_view piece) const {
  return decoded_.empty() ? platform::AnsiToUtf8(piece) : std::string(piece);
}

}  // namespace zav
