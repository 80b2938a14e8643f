/*
 * Builds a polygon from numbered keys in an INI section. The spellings of the keys are tried in
 * order, and the first with a valid starting pair supplies all the points. The saver of the last
 * selection uses the same function to read its own file back.
 */
#include "formats/selection/selection_parser.h"

#include <cmath>

#include "config/ini/ini_provider.h"
#include "formats/text/bin_data_string_list.h"
#include "vector/streams/point_pools.h"

namespace zav {
namespace {

struct KeyFamily {
  const char* longitude;
  const char* latitude;
};

constexpr KeyFamily kKeyFamilies[] = {{"PointLon_", "PointLat_"}, {"LLPointX_", "LLPointY_"}, {"PointX_", "PointY_"}};

TDoublePoint ReadPair(const IConfigDataProvider& section, const KeyFamily& keys, int index) {
  // Stands for an absent key. It must lie outside the range of IsPosition, since 0 is a real
  // coordinate.
  constexpr double kMissing = -10000;
  const std::string number = std::to_string(index);
  return {section.ReadFloat(keys.longitude + number, kMissing), section.ReadFloat(keys.latitude + number, kMissing)};
}

// Comparisons with NaN are false, so a ring separator is no position either.
bool IsPosition(TDoublePoint point) { return std::abs(point.X) < 360 && std::abs(point.Y) < 360; }

}  // namespace

Ref<ILonLatPolygon> ReadSelectionPolygon(const IConfigDataProvider& section, const IVectorItemsFactory& items_factory) {
  for (const KeyFamily& keys : kKeyFamilies) {
    int index = IsPosition(ReadPair(section, keys, 0)) ? 0 : 1;
    TDoublePoint point = ReadPair(section, keys, index);
    if (!IsPosition(point)) continue;
    const auto points = NewDoublePointsAggregator();
    // Separators pass through to the polygon, but an absent pair ends the list: with pairs 1, 2
    // and 4, the last is not read.
    for (; IsPosition(point) || PointIsEmpty(point); point = ReadPair(section, keys, ++index)) points->Add(point);
    return items_factory.CreateLonLatPolygon(points->GetPoints());
  }
  return items_factory.CreateLonLatPolygon({});
}

Ref<IVectorDataItemList> SelectionParser::Read(const Ref<IBinaryData>& data, const Makers& makers) const {
  // Keys and numbers are ASCII, so the encoding of the rest does not matter.
  IniFile file(TBinDataStringList(data).Text());
  const Ref<IConfigDataProvider> section = MakeRef<TConfigDataProviderByIniFile>(std::move(file))->GetSubItem(section_);
  if (!section) return nullptr;
  // A section that exists gives one item, even if its polygon is empty.
  return TVectorDataItemList::CreateWithItem(
      makers.items.BuildPoly(makers.id_data, "", "", ReadSelectionPolygon(*section, makers.geometry)));
}

}  // namespace zav
