#include "platform/collation.h"

#include <algorithm>

#include "platform/encoding.h"

namespace zav::platform {
namespace {

std::u16string SortKey(std::string_view text) {
  std::u16string whole = Utf8ToUtf16(text);
  std::ranges::transform(whole, whole.begin(), ToUpper);
  std::u16string words = whole;
  std::erase_if(words, [](char16_t unit) { return unit == u'-' || unit == u'\''; });
  return words + u'\0' + whole;
}

}  // namespace

int CollateText(std::string_view a, std::string_view b) { return SortKey(a).compare(SortKey(b)); }

}  // namespace zav::platform
