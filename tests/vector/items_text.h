// What a reader returned, as text that a test can compare in one go.
#pragma once

#include "core/text/format.h"
#include "vector/vector_services.h"

namespace zav::test {

inline std::string LinesText(const Lines& lines) {
  std::string text;
  for (const Points& line : lines) {
    if (!text.empty()) text += " /";
    for (const TDoublePoint& point : line) text += Format(" %g,%g", point.X, point.Y);
  }
  return text;
}

// Like "point 'A' 1,2; path 'B' 1,2 3,4 / 5,6", with the longitude first; "nil" for no list.
inline std::string ItemsText(const Ref<IVectorDataItemList>& items) {
  if (!items) return "nil";
  std::string text;
  for (const Ref<IVectorDataItemSimple>& item : *items) {
    const auto add = [&](const char* kind, const Lines& lines) {
      text += Format("%s%s '%s'%s", text.empty() ? "" : "; ", kind, item->GetName(), LinesText(lines));
    };
    if (const auto point = RefCast<IVectorDataItemPoint>(item)) add("point", {{point->GetPoint()}});
    if (const auto path = RefCast<IVectorDataItemLine>(item)) add("path", LinesOf(path->GetLine()));
    if (const auto polygon = RefCast<IVectorDataItemPoly>(item)) add("polygon", LinesOf(polygon->GetLine()));
  }
  return text;
}

}  // namespace zav::test
