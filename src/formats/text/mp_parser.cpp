/*
 * Takes the coordinate pairs from one line of the text and builds a single polygon without a name
 * from them. FindPolygonData walks the lines to the wanted one and returns a view into the line
 * list, so that list has to live until ReadMpPoints is done.
 */
#include "formats/text/mp_parser.h"

#include "core/text/number_text.h"
#include "core/text/text.h"
#include "formats/text/bin_data_string_list.h"
#include "vector/streams/point_pools.h"

namespace zav {
namespace {

std::string_view FindPolygonData(TBinDataStringList& lines) {
  constexpr std::string_view kKey = "Data0=";
  bool in_polygon = false;
  while (const std::optional<std::string_view> line = lines.NextLine()) {
    // Each section header sets this anew, so "Data0=" lines of other sections are passed over.
    if (line->starts_with('[')) in_polygon = line->starts_with("[POLYGON]");
    if (in_polygon && line->starts_with(kKey)) return line->substr(kKey.size());
  }
  return {};
}

// The text is a run of "(latitude,longitude)".
void ReadMpPoints(std::string_view text, IDoublePointsAggregator& points) {
  ForEachCommaItem(text, '(', [&](std::string_view pair) {
    const size_t comma = pair.find(',');
    if (comma == std::string_view::npos) return;
    const std::string_view rest = pair.substr(comma + 1);
    const std::optional<double> latitude = TryStrToDoubleDot(pair.substr(0, comma));
    // A piece reads like "55.5,37.6)", so the longitude ends at the bracket. The point takes the
    // longitude first: {37.6, 55.5}.
    const std::optional<double> longitude = TryStrToDoubleDot(rest.substr(0, rest.find(')')));
    if (latitude && longitude) points.Add({*longitude, *latitude});
  });
}

}  // namespace

Ref<IVectorDataItemList> TMpSimpleParser::Read(const Ref<IBinaryData>& data, const Makers& makers) const {
  TBinDataStringList lines(data);
  const auto points = NewDoublePointsAggregator();
  ReadMpPoints(FindPolygonData(lines), *points);
  if (points->GetCount() < 3) return nullptr;
  return TVectorDataItemList::CreateWithItem(
      makers.items.BuildPoly(makers.id_data, "", "", makers.geometry.CreateLonLatPolygon(points->GetPoints())));
}

}  // namespace zav
