/*
 * Decodes the data once, on construction, and then hands out views of it line by line, converting
 * a piece to UTF-8 only on request.
 */
#include "formats/text/bin_data_string_list.h"

#include "core/text/text.h"
#include "core/text/text_encoding.h"
#include "platform/encoding.h"

namespace zav {

TBinDataStringList::TBinDataStringList(Ref<IBinaryData> data) : data_(std::move(data)) {
  const DecodedText decoded = DecodeText(data_ ? data_->Text() : "", {.convert_8_bit = false}, decoded_);
  // Text in the ANSI code page is left unconverted above, so ToUtf8 has to convert its pieces.
  is_utf8_ = decoded.encoding != TextEncoding::kAnsi;
  text_ = decoded.text.substr(0, decoded.text.find('\0'));
}

std::optional<std::string_view> TBinDataStringList::NextLine() {
  if (text_.empty()) return std::nullopt;
  return TakeLine(text_);
}

std::string TBinDataStringList::ToUtf8(std::string_view piece) const {
  return is_utf8_ ? std::string(piece) : platform::AnsiToUtf8(piece);
}

}  // namespace zav
