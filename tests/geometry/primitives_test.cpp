/*
 * Pins down coordinate rounding, number texts, longitude/latitude rectangles and tile walks with
 * small worked cases. Degree rectangles have north on top, so their top is normally the greater
 * value, while tile rectangles count downwards and leave out their right and bottom edges. The
 * tests share no state; Walk drains an iterator for the tile tests.
 */
#include "geometry/primitives.h"

#include "geometry/lon_lat_rect.h"
#include "geometry/tile_iterator.h"
#include "geometry_support.h"

namespace zav::test {
namespace {

using ::testing::FieldsAre;

TEST(Rounding, TiesToEvenToleratesNoiseAndSaturates) {
  using enum TPointRoundingMode;
  // Floor and ceil forgive a small error near a whole number: 2.996 floors to 3 and 3.004 ceils to
  // 3, but 2.99 and 3.01 are taken at their word. NaN becomes 0, and values out of range stop at
  // the int32_t limits.
  const std::tuple<double, TPointRoundingMode, int32_t> cases[] = {
      {2.5, kNearest, 2}, {3.5, kNearest, 4},  {-2.5, kNearest, -2},     {2.996, kFloor, 3},
      {2.99, kFloor, 2},  {-0.003, kFloor, 0}, {-0.5, kFloor, -1},       {3.004, kCeil, 3},
      {3.01, kCeil, 4},   {kNaN, kNearest, 0}, {1e30, kCeil, INT32_MAX}, {-kInfinity, kFloor, INT32_MIN}};
  for (const auto& [value, mode, expected] : cases) EXPECT_EQ(RoundCoordinate(value, mode), expected) << value;

  EXPECT_THAT(RectFromDoubleRect({0.7, 0.2, 3.004, 2.1}, TRectRoundingMode::kOuter), FieldsAre(0, 0, 3, 3));
  // Rounding inwards lifts the left edge 0.2 to 1 and would drop the right edge 0.9 to 0; the
  // result is kept at 1, so the rectangle is empty rather than inverted.
  EXPECT_THAT(RectFromDoubleRect({0.2, 0.2, 0.9, 2.9}, TRectRoundingMode::kInner), FieldsAre(1, 1, 1, 2));
}

TEST(NumberTexts, TakeEitherSeparatorAndMarkMissingData) {
  EXPECT_EQ(StrToDoubleAnySeparator("1,5"), 1.5);
  EXPECT_EQ(StrToDoubleAnySeparator("abc"), 0);
  EXPECT_EQ(DoubleToStrFixedDot(1.5, 2), "1.50");
  EXPECT_EQ(DoubleToStrFixedDot(kNaN, 2), "-");
  EXPECT_EQ(DoubleToStrFixedDot(-2e24, 2), "-");
}

TEST(LonLatRect, BoundsItsPointsAndRefusesEmptyOnes) {
  const TDoublePoint points[] = {kEmptyPoint, {3, 1}, {-2, 5}, {0, -4}, kEmptyPoint};
  const std::span all(points);
  EXPECT_THAT(MakeRef<TLonLatRect>(all.subspan(1, 3))->GetRect(), FieldsAre(-2, 5, 3, -4));
  // An empty point is refused at the front of the span as well as at its end.
  EXPECT_THROW(MakeRef<TLonLatRect>(all.first(3)), EAssertionFailed);
  EXPECT_THROW(MakeRef<TLonLatRect>(all.last(3)), EAssertionFailed);
}

TEST(LonLatRect, TouchingIntersectsButLeavesNoIntersection) {
  const auto rect = MakeRef<TLonLatRect>(TDoubleRect{0, 10, 10, 0});
  // The two share only the edge at longitude 10: that counts as intersecting, yet there is no area
  // to return.
  EXPECT_TRUE(rect->IsIntersecWithRect({10, 10, 20, 0}));
  EXPECT_FALSE(rect->IntersecWithRect({10, 10, 20, 0}));
  EXPECT_FALSE(rect->IsIntersecWithRect({0, 20, 10, 11}));
  EXPECT_EQ(rect->IntersecWithRect({5, 20, 20, 4}), (TDoubleRect{5, 10, 10, 4}));
  EXPECT_THAT(rect->UnionWithRect({5, 20, 20, 4}), FieldsAre(0, 20, 20, 0));

  const auto point = MakeRef<TLonLatRectByPoint>(TDoublePoint{10, 5});
  // For a point the intersection has no size by nature, so it is returned all the same.
  EXPECT_EQ(point->IntersecWithLonLatRect(rect), (TDoubleRect{10, 5, 10, 5}));
  EXPECT_FALSE(point->IntersecWithLonLatRect(nullptr));

  const TDoubleRect south_on_top{0, 0, 10, 10};
  const auto inverted = MakeRef<TLonLatRect>(south_on_top);
  EXPECT_FALSE(inverted->IsIntersecWithRect(south_on_top));
  // With top and bottom swapped the edge comparison finds nothing, but two objects with equal
  // bounds still intersect, and the result is those bounds.
  EXPECT_TRUE(inverted->IsIntersecWithLonLatRect(MakeRef<TLonLatRect>(south_on_top)));
  EXPECT_EQ(inverted->IntersecWithLonLatRect(MakeRef<TLonLatRect>(south_on_top)), south_on_top);
}

std::vector<TPoint> Walk(ITileIterator& iterator) {
  std::vector<TPoint> tiles;
  while (const auto tile = iterator.Next()) tiles.push_back(*tile);
  return tiles;
}

TEST(TileIterator, WalksRowByRow) {
  const auto iterator = MakeRef<TTileIteratorByRect>(TRect{4, 7, 6, 9});
  const std::vector<TPoint> expected{{4, 7}, {5, 7}, {4, 8}, {5, 8}};
  EXPECT_EQ(Walk(*iterator), expected);
  EXPECT_FALSE(iterator->Next());
  iterator->Reset();
  EXPECT_EQ(Walk(*iterator), expected);

  const auto inverted = MakeRef<TTileIteratorByRect>(TRect{5, 5, 2, 2});
  // Both sides are negative, and their product of 9 must not pass for a count.
  EXPECT_EQ(inverted->GetTilesTotal(), 0);
  EXPECT_FALSE(inverted->Next());
  EXPECT_EQ(MakeRef<TTileIteratorByRect>(TRect{0, 0, 1 << 23, 1 << 23})->GetTilesTotal(), int64_t{1} << 46);
}

TEST(TileIterator, SkipsWhatIsNotWanted) {
  struct Diagonal : ITileIteratorSparseInfo {
    bool IsWanted(TPoint tile) const override { return tile.X == tile.Y; }
    std::optional<int64_t> CountWanted(const TRect& rect) const override { return rect.Height(); }
  };
  const auto iterator = MakeRef<TTileIteratorByRect>(TRect{0, 0, 3, 2}, MakeRef<Diagonal>());
  // The total covers the 2 wanted tiles, not all 6 of the rectangle.
  EXPECT_EQ(iterator->GetTilesTotal(), 2);
  EXPECT_EQ(Walk(*iterator), (std::vector<TPoint>{{0, 0}, {1, 1}}));
}

}  // namespace
}  // namespace zav::test
