/*
 * Parses a list of type pairs once and then answers look-ups from the resulting map.
 */
#include "maps/package/content_type_subst.h"

namespace zav {

TContentTypeSubstByList::TContentTypeSubstByList(const IConfigDataProvider& params) {
  for (const std::string& item : SplitCommaText(params.ReadString("MimeTypeSubst", ""), ';')) {
    const std::vector<std::string> pair = SplitCommaText(item, '=');
    // An item without exactly two non-empty parts is skipped, and emplace leaves an earlier entry
    // for the same type alone.
    if (pair.size() == 2 && !pair[0].empty() && !pair[1].empty()) substitutes_.emplace(pair[0], pair[1]);
  }
}

std::string TContentTypeSubstByList::GetContentType(std::string_view type) const {
  const auto found = substitutes_.find(type);
  return found == substitutes_.end() ? std::string(type) : found->second;
}

}  // namespace zav
