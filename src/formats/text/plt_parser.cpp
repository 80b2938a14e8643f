#include "formats/text/plt_parser.h"

#include "core/text/number_text.h"
#include "core/text/text.h"
#include "formats/text/bin_data_string_list.h"
#include "vector/streams/point_pools.h"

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

void ReadPltPoints(std::span<const std::string_view> lines, IDoublePointsAggregator& points) {
  std::string line;
  bool new_segment = false;
  for (const std::string_view padded : lines) {
    line = padded;
    std::erase(line, ' ');
    new_segment = new_segment || Trim(GetCsvField(line, 3)) == "1";
    const std::optional<double> latitude = TryStrToDoubleDot(GetCsvField(line, 1));
    const std::optional<double> longitude = TryStrToDoubleDot(GetCsvField(line, 2));
    if (!latitude || !longitude) continue;
    if (std::exchange(new_segment, false) && points.GetCount() > 0) points.Add(kEmptyPoint);
    points.Add({*longitude, *latitude});
  }
}

}  // namespace

Ref<IVectorDataItemList> TPLTSimpleParser::Read(const Ref<IBinaryData>& data, const Makers& makers) const {
  const TimedOperation timed(counter_);
  const TBinDataStringList list(data);
  const std::span lines(list.Lines());
  if (lines.size() < kHeaderLines + 2) return nullptr;

  const auto points = NewDoublePointsAggregator(static_cast<int>(lines.size() - kHeaderLines));
  ReadPltPoints(lines.subspan(kHeaderLines), *points);
  if (points->GetCount() == 0) return nullptr;

  const std::string name(GetCsvField(lines[kPropertiesLine], 4));
  return TVectorDataItemList::CreateWithItem(
      makers.items.BuildPath(makers.id_data, name, "", makers.geometry.CreateLonLatPath(points->GetPoints())));
}

}  // namespace zav
