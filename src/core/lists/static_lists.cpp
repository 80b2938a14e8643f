#include "core/lists/static_lists.h"

#include <algorithm>

#include "core/io/files.h"
#include "core/text/text.h"
#include "core/text/text_encoding.h"

namespace zav {

Ref<TStringListStatic> TStringListStatic::CreateByStrings(std::vector<std::string> items) {
  return MakeRef<TStringListStatic>(std::move(items));
}

Ref<TStringListStatic> TStringListStatic::CreateByCommaText(std::string_view text) {
  return CreateByStrings(SplitCommaText(text));
}

Ref<TStringListStatic> TStringListStatic::CreateByText(std::string_view text) {
  return CreateByStrings(SplitLines(text));
}

Ref<TStringListStatic> TStringListStatic::CreateByFile(const std::string& file_name) {
  std::string text;
  IgnoreErrors([&] {
    const auto file = OpenFile(file_name, platform::OpenMode::kReadShared);
    text = DecodeText(TBinaryDataByMemStream::CreateFromFile(*file)->Text());
  });
  return CreateByText(text);
}

int TStringListStatic::IndexOf(std::string_view text) const {
  const auto place = std::find_if(begin(), end(), [&](const std::string& item) { return SameText(item, text); });
  return place == end() ? -1 : static_cast<int>(place - begin());
}

bool TStringListStatic::Find(std::string_view text, int& index) const {
  const auto place = std::lower_bound(begin(), end(), text, TextLess{});
  index = static_cast<int>(place - begin());
  return place != end() && SameText(*place, text);
}

}  // namespace zav
