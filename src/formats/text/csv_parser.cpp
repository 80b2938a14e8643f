/*
 * Turns the rows of a table into points, paths and polygons. Read finds the coordinate columns and
 * passes each row with two readable coordinates to an ItemCollector, which gathers points while
 * the naming columns stay the same and builds an item when they change. Finish has to be called
 * after the last row, since the last group is still open then. With a VOX column no row starts a
 * group, so Finish makes one item of all the points.
 */
#include "formats/text/csv_parser.h"

#include <array>

#include "formats/text/coordinate_text.h"
#include "formats/text/csv_table.h"
#include "vector/streams/point_pools.h"

namespace zav {
namespace {

// The naming columns, which decide where an item ends, and then those of date and time.
constexpr std::array<std::string_view, 11> kKeywords = {"NAME", "DESC", "DESCRIPTION", "COMMENT", "NOTES", "FILENAME",
                                                        "URL",  "DATE", "UTC_D",       "TIME",    "UTC_T"};
constexpr size_t kDate = 7;
constexpr size_t kUtcDate = 8;
// The distance from a date column to its time column: DATE at 7 goes with TIME at 9, and UTC_D at
// 8 with UTC_T at 10. The order of kKeywords has to keep this.
constexpr size_t kDateToTime = 2;

using TCSVPointFieldValues = std::array<std::string, kKeywords.size()>;

void Append(std::string& text, std::string_view separator, std::string_view piece) {
  if (!text.empty()) text += separator;
  text += piece;
}

void Describe(std::string& description, std::string_view column, std::string_view value) {
  if (value.empty()) return;
  Append(description, "<br>", column);
  description.append(": ").append(value);
}

// Keeps references to the table and the makers, so both must outlive it.
class ItemCollector {
 public:
  ItemCollector(const CsvTable& table, const TextLoader::Makers& makers) : table_(table), makers_(makers) {
    for (size_t k = 0; k < kKeywords.size(); ++k) columns_[k] = table.Find({kKeywords[k]});
  }

  // Takes the table's current row.
  void AddRow(TDoublePoint point) {
    TCSVPointFieldValues values = ReadKeywordValues();
    if (vox_) {
      if (!table_.RawField(vox_).empty()) MakeVoxItem(values, point);
      // The last row's values stay, and they name the track that Finish builds.
      group_ = std::move(values);
    } else if (StartsNewGroup(values)) {
      // Comes before the new values and the new point, which belong to the next item. On the first
      // row there are no points yet and nothing is built.
      MakeCsvItem();
      group_ = std::move(values);
    }
    points_->Add(point);
  }

  Ref<IVectorDataItemList> Finish() {
    MakeCsvItem();
    return items_;
  }

 private:
  TCSVPointFieldValues ReadKeywordValues() const {
    TCSVPointFieldValues values;
    for (size_t k = 0; k < values.size(); ++k) values[k] = table_.Field(columns_[k]);
    return values;
  }

  bool StartsNewGroup(const TCSVPointFieldValues& values) const {
    // Date and time are left out, or each row of a track with its own time would start a new item.
    for (size_t k = 0; k < kDate; ++k) {
      if (values[k] != group_[k] && AsciiUpperCase(values[k]) != AsciiUpperCase(group_[k])) return true;
    }
    return false;
  }

  void MakeCsvItem() {
    if (points_->GetCount() == 0) return;
    std::string name;
    std::string description;
    for (size_t k = 0; k < group_.size(); ++k) {
      Describe(description, kKeywords[k], group_[k]);
      // The first value found is the name, and dates and times follow it: NAME "Trip", DESC "Hike"
      // and TIME "10:15" give "Trip 10:15".
      if (!group_[k].empty() && (name.empty() || k >= kDate)) Append(name, " ", group_[k]);
    }
    items_->Add(BuildItem(name, description, points_->GetPoints()));
    points_->Clear();
  }

  Ref<IVectorDataItemSimple> BuildItem(const std::string& name, const std::string& description,
                                       PointSpan points) const {
    const auto& [geometry, items, id_data] = makers_;
    if (points.size() == 1) return items.BuildPoint(id_data, name, description, points.front());
    // Two equal points stay a path, as a polygon takes at least three here.
    if (points.size() > 2 && points.front() == points.back()) {
      return items.BuildPoly(id_data, name, description, geometry.CreateLonLatPolygon(points));
    }
    return items.BuildPath(id_data, name, description, geometry.CreateLonLatPath(points));
  }

  void MakeVoxItem(const TCSVPointFieldValues& values, TDoublePoint point) {
    std::string name;
    for (size_t k = 0; k < values.size() && name.empty(); ++k) {
      name = values[k];
      const bool is_date = !name.empty() && (k == kDate || k == kUtcDate);
      if (is_date && columns_[k + kDateToTime]) Append(name, " ", values[k + kDateToTime]);
    }
    Append(name, " ", table_.Field(vox_));

    std::string description;
    for (size_t i = 0; i < table_.FieldCount(); ++i) Describe(description, table_.Header()[i], table_.Field(i));
    items_->Add(makers_.items.BuildPoint(makers_.id_data, name, description, point));
  }

  const CsvTable& table_;
  const TextLoader::Makers& makers_;
  // Reads table_, so it has to be declared after it.
  const CsvTable::Column vox_ = table_.Find({"VOX"});
  std::array<CsvTable::Column, kKeywords.size()> columns_;
  TCSVPointFieldValues group_;
  const Ref<IDoublePointsAggregator> points_ = NewDoublePointsAggregator();
  const Ref<IVectorDataItemList> items_ = MakeRef<TVectorDataItemList>();
};

}  // namespace

Ref<IVectorDataItemList> TCsvParser::Read(const Ref<IBinaryData>& data, const Makers& makers) const {
  CsvTable table(data->Text());
  const CsvTable::Column longitude = table.Find({"LONGITUDE E/W", "LONGITUDE", "LON", "X_POS", "X"});
  const CsvTable::Column latitude = table.Find({"LATITUDE N/S", "LATITUDE", "LAT", "Y_POS", "Y"});
  if (!table.HasMoreRows() || !longitude || !latitude) return nullptr;

  ItemCollector collector(table, makers);
  while (table.HasMoreRows()) {
    table.NextRow();
    // The raw field will do, because StrToCoordinate settles the encoding itself.
    const std::optional<double> x = StrToCoordinate(table.RawField(longitude));
    const std::optional<double> y = x ? StrToCoordinate(table.RawField(latitude)) : std::nullopt;
    if (x && y) collector.AddRow({*x, *y});
  }
  // When no row had readable coordinates this is an empty list, not nil.
  return collector.Finish();
}

}  // namespace zav
