// What the geometry tests share.
#pragma once

#include <vector>

#include "core/exception.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "geometry/coord_converter_factory.h"
#include "support/expect.h"
#include "support/test_data.h"

namespace zav::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Takes a double because the tables hold the code among their numbers. Each call makes a new
// factory and converter, so equal codes still give distinct objects, and an unsupported code
// raises.
inline Ref<ICoordConverter> Converter(double epsg) {
  return MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(static_cast<int32_t>(epsg));
}

// The rows of a table that data/make.sh wrote.
inline std::vector<std::vector<double>> ReadTable(const std::string& name) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : SplitLines(ReadData("geometry/data/" + name)->Text())) {
    auto& row = rows.emplace_back();
    // A malformed number has no value and throws, rather than shifting the columns after it.
    for (const std::string_view number : Split(line, ' ')) row.push_back(TryStrToDoubleDot(number).value());
  }
  // Without rows the callers' loops would pass without testing anything.
  EXPECT_FALSE(rows.empty());
  return rows;
}

// The tolerance applies to X and Y separately, and NaN matches nothing.
inline auto IsNear(TDoublePoint p, double tolerance) {
  return ::testing::FieldsAre(::testing::DoubleNear(p.X, tolerance), ::testing::DoubleNear(p.Y, tolerance));
}

}  // namespace zav::test
