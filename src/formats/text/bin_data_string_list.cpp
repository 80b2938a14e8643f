#include "formats/text/bin_data_string_list.h"

#include "core/text/text.h"
#include "core/text/text_encoding.h"

namespace zav {

TBinDataStringList::TBinDataStringList(const Ref<IBinaryData>& data) : text_(TextOfData(data)) {
  for (std::string_view rest = text_; !rest.empty();) lines_.push_back(TakeLine(rest));
}

std::string TextOfData(const Ref<IBinaryData>& data) {
  std::string text = data ? DecodeText(data->Text()) : "";
  if (const size_t end = text.find('\0'); end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace zav
