// All that is needed to make geometry and items, for the tests of this layer and of the readers.
#pragma once

#include <ostream>
#include <vector>

#include "vector/streams/point_pools.h"
#include "vector/vector_data_loader.h"
#include "vector/vector_items_factory.h"

namespace zav {

inline void PrintTo(TDoublePoint point, std::ostream* out) { *out << '(' << point.X << ", " << point.Y << ')'; }

}  // namespace zav

namespace zav::test {

using Points = std::vector<TDoublePoint>;
using Lines = std::vector<Points>;

struct VectorServices {
  Ref<IVectorDataItemList> Load(const IVectorDataLoader& loader, std::string_view bytes) const {
    return loader.Load(TBinaryData::Create(bytes), nullptr, nullptr, data_factory);
  }

  const Ref<IInternalPerformanceCounterList> counters = MakeFakePerformanceCounterList();
  const PointPools pools{counters, MakeRef<TNotifierTime>()};
  const Ref<IHashFunction> hash = MakeRef<THashFunctionWithCounter>(MakeRef<THashFunctionCityHash>(), counters);
  const Ref<IVectorItemsFactory> factory =
      MakeRef<TVectorItemsFactorySimple>(hash, MakeRef<TVectorItemsFactoryConfig>());
  const Ref<IVectorDataFactory> data_factory =
      MakeRef<TVectorDataFactorySimple>(hash, MakeRef<THtmlToHintTextConverterStuped>());
};

// The stored points of each line.
template <class Set>
Lines LinesOf(const Ref<Set>& set) {
  Lines lines;
  for (const auto& line : set->Lines()) lines.emplace_back(line->GetPoints().begin(), line->GetPoints().end());
  return lines;
}

}  // namespace zav::test
