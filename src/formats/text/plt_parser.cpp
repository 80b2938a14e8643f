#include "formats/text/plt_parser.h"

#include <algorithm>
#include <array>

#include "formats/text/bin_data_string_list.h"
#include "vector/streams/point_pools.h"
#include "xml/gps_text.h"

namespace zav {
namespace {

constexpr size_t kHeaderLines = 6;
constexpr size_t kPropertiesLine = 4;

// Fields count from 1; a missing one is empty.
std::string_view GetCsvField(std::string_view line, int number) {
  for (; number > 1; --number) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return {};
    line.remove_prefix(comma + 1);
  }
  return line.substr(0, line.find(','));
}

// Returns the number of lines, good or bad.
int ReadPltPoints(TBinDataStringList& lines, IDoublePointsAggregator& points) {
  std::string line;
  bool new_segment = false;
  int count = 0;
  for (; const std::optional<std::string_view> padded = lines.NextLine(); ++count) {
    // Spaces within a number too are taken out.
    line = *padded;
    std::erase(line, ' ');
    const CoordinateRecord point = ReadPltLine(line).point;
    new_segment = new_segment || point.new_segment;
    if (!point.position_valid) continue;
    if (std::exchange(new_segment, false) && points.GetCount() > 0) points.Add(kEmptyPoint);
    points.Add({point.longitude, point.latitude});
  }
  return count;
}

}  // namespace

Ref<IVectorDataItemList> TPLTSimpleParser::Read(const Ref<IBinaryData>& data, const Makers& makers) const {
  const TimedOperation timed(counter_);
  TBinDataStringList lines(data);
  std::array<std::string_view, kHeaderLines> header;
  for (std::string_view& line : header) line = lines.NextLine().value_or("");

  // The shortest point line has four characters, so a file of blank lines reserves no more than one of points would.
  const size_t line_count = std::ranges::count(lines.Text(), '\n') + 1;
  const auto points = NewDoublePointsAggregator(static_cast<int>(std::min(line_count, lines.Text().size() / 4)));
  if (ReadPltPoints(lines, *points) < 2 || points->GetCount() == 0) return nullptr;

  const std::string name = lines.ToUtf8(GetCsvField(header[kPropertiesLine], 4));
  return TVectorDataItemList::CreateWithItem(
      makers.items.BuildPath(makers.id_data, name, "", makers.geometry.CreateLonLatPath(points->GetPoints())));
}

}  // namespace zav
