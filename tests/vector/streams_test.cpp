/*
 * Checks the point streams that close, thin and clip lines, and the growing arrays that collect
 * points. Streams wrap one another: each pulls from its source through Next, and Drain empties the
 * outermost into lines for comparison. They and the point aggregator come from pools that exist
 * only while some VectorServices does, and they are reused, so several tests look for state left
 * by an earlier user.
 */
#include "vector/streams.h"

#include "support/expect.h"

namespace zav::test {
namespace {

constexpr TDoubleRect kClip{0, 0, 10, 10};
const TDoublePoint kBreak = kEmptyPoint;

class StreamsTest : public testing::Test, protected VectorServices {};

// Uses plain TEST because the fixture would itself keep the pools alive. Destroying the second
// owner leaves the first one's pools working; once both are gone, an existing stream can still be
// read but creating one raises.
TEST(PointPoolsTest, LiveAsLongAsTheirLastOwnerAndObjectsMayOutliveThem) {
  Ref<IEnumDoublePoint> survivor;
  {
    const VectorServices first;
    { const VectorServices second; }
    survivor = NewEnumClipByRectClosed(kClip, Stream({{1, 1}}));
  }
  EXPECT_EQ(Drain(survivor), (Lines{{{1, 1}}}));
  EXPECT_THROW(NewEnumFilterEqual(Stream({})), EAssertionFailed);
  EXPECT_THROW(NewDoublePointsAggregator(), EAssertionFailed);
}

TEST_F(StreamsTest, RingCloserClosesOnlyOpenRings) {
  EXPECT_EQ(Drain(NewEnumClosePoly(Stream({{0, 0}, {1, 0}, {1, 1}}))), (Lines{{{0, 0}, {1, 0}, {1, 1}, {0, 0}}}));
  EXPECT_EQ(Drain(NewEnumClosePoly(Stream({{0, 0}, {1, 0}, {0, 0}}))), (Lines{{{0, 0}, {1, 0}, {0, 0}}}));
  EXPECT_EQ(Drain(NewEnumClosePoly(Stream({{0, 0}, {1, 0}, kBreak, {5, 5}}))),
            (Lines{{{0, 0}, {1, 0}, {0, 0}}, {{5, 5}}}));
  EXPECT_THROW(NewEnumClosePoly(nullptr), EAssertionFailed);
}

TEST_F(StreamsTest, FilterThinsAndStartsAtABreakWhenReused) {
  // A point is dropped while neither coordinate is more than 1 from the last point kept: (1, 1)
  // goes, (1.5, 0) stays, (2.1, 0) goes.
  EXPECT_EQ(Drain(NewEnumFilterEqual(Stream({{0, 0}, {0.5, 0.5}, {1, 1}, {1.5, 0}, {2.1, 0}}))),
            (Lines{{{0, 0}, {1.5, 0}}}));
  // The last point kept above was also (1.5, 0). A reused filter that remembered it would swallow
  // this one.
  EXPECT_EQ(Drain(NewEnumFilterEqual(Stream({{1.5, 0}}))), (Lines{{{1.5, 0}}}));
  EXPECT_EQ(Drain(NewEnumFilterEqual(Stream({kBreak, kBreak, {3, 3}, kBreak, kBreak, {3, 3}}))),
            (Lines{{{3, 3}}, {{3, 3}}}));
}

TEST_F(StreamsTest, OpenClipInsertsCrossingsAndJoinsAlongTheBorder) {
  // In the third case the crossing coincides with a point of the path and appears once. In the
  // fourth the path leaves at (10, 2) and returns at (10, 8) with no break between. The last two
  // show that a line wholly outside may or may not leave its break, depending on the side, so a
  // reader must accept an empty line.
  const std::pair<Points, Lines> cases[] = {
      {{{-10, 5}, {5, 5}, {20, 5}}, {{{0, 5}, {5, 5}, {10, 5}}}},
      {{{5, -5}, {5, 15}}, {{{5, 0}, {5, 10}}}},
      {{{-5, 5}, {0, 5}, {5, 5}}, {{{0, 5}, {5, 5}}}},
      {{{5, 2}, {15, 2}, {15, 8}, {5, 8}}, {{{5, 2}, {10, 2}, {10, 8}, {5, 8}}}},
      {{{20, 1}, {30, 1}, kBreak, {1, 1}}, {{}, {{1, 1}}}},
      {{{1, 20}, {1, 30}, kBreak, {1, 1}}, {{{1, 1}}}},
  };
  for (const auto& [path, clipped] : cases) EXPECT_EQ(Drain(NewEnumClipByRectOpened(kClip, Stream(path))), clipped);
}

// A ring that leaves and comes back, one that runs along a border, and rings wholly outside, before and after a ring.
TEST_F(StreamsTest, ClosedClipClosesEachCutRingAndPassesTheBreaksOfRingsOutside) {
  // In the first ring the side from (5, 2) to (15, 5) reaches x = 10 halfway, at y = 3.5, and the
  // way back does so at 6.5.
  const std::pair<Points, Lines> cases[] = {
      {{{5, 2}, {15, 5}, {5, 8}}, {{{5, 2}, {10, 3.5}, {10, 6.5}, {5, 8}, {5, 2}}}},
      {{{0, 0}, {5, 0}, {5, 5}}, {{{0, 0}, {5, 0}, {5, 5}, {0, 0}}}},
      {{{-9, 2}, {-5, 2}, {-5, 5}, kBreak, {1, 1}, {3, 1}, {3, 3}}, {{}, {{1, 1}, {3, 1}, {3, 3}, {1, 1}}}},
      {{{2, 2}, {20, 2}, {20, 4}, {2, 4}, kBreak, {20, 20}, {30, 20}, {30, 30}},
       {{{2, 2}, {10, 2}, {10, 4}, {2, 4}, {2, 2}}, {}}},
  };
  for (const auto& [ring, clipped] : cases) EXPECT_EQ(Drain(NewEnumClipByRectClosed(kClip, Stream(ring))), clipped);
}

TEST_F(StreamsTest, AbandonedClipperReleasesItsSourceAndLeavesNothingToItsNextUser) {
  const Points square{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
  const Lines fresh = Drain(NewEnumClipByRectClosed(kClip, Stream(square)));
  EXPECT_EQ(fresh, (Lines{{{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}}));

  const Ref<IEnumDoublePoint> source = Stream({{-9, 2}, {2, 2}, {2, 9}});
  // The temporary clipper is dropped after one point, in the middle of a ring. The count of 1
  // shows it let go of the source, and the next clip must match the one made beforehand.
  NewEnumClipByRectClosed({1, 1, 3, 3}, source)->Next();
  EXPECT_EQ(source->GetRefCount(), 1);
  EXPECT_EQ(Drain(NewEnumClipByRectClosed(kClip, Stream(square))), fresh);
}

TEST_F(StreamsTest, AggregatorGrowsInStepsAndKeepsItsMemoryInThePool) {
  auto points = NewDoublePointsAggregator();
  std::vector<int> capacities{points->GetCapacity()};
  for (int i = 0; i < 8193; ++i) {
    points->Add({1.0 * i, 0});
    if (points->GetCapacity() != capacities.back()) capacities.push_back(points->GetCapacity());
  }
  // Capacity doubles from 256 up to 8192 and then grows by 4096, so the 8193rd point brings 12288.
  EXPECT_EQ(capacities, (std::vector{0, 256, 512, 1024, 2048, 4096, 8192, 12288}));
  points->AddPoints(Points{{7, 7}, {8, 8}});
  EXPECT_EQ(points->GetPoints()[8192].X, 8192);
  EXPECT_EQ(points->GetPoints().back().X, 8);

  // The old aggregator must be released first, since an assignment alone would create the new one
  // while the old was still in use. The memory returns with its capacity but no points.
  points = nullptr;
  points = NewDoublePointsAggregator(100);
  EXPECT_EQ(points->GetCount(), 0);
  EXPECT_EQ(points->GetCapacity(), 12288);
}

TEST_F(StreamsTest, FixedPointsRoundToEvenAndSaturate) {
  const auto points = NewFixedPointArrayAggregator();
  points->Add({1.5, -2.25});
  // One unit is 1/65536. Half a unit rounds to 0 and one and a half to 2, the even neighbours.
  points->Add({0.5 / 65536, 1.5 / 65536});
  // True means the point was a break and was not added. 32768 would need 2^31 units, one more than
  // fits, so it stops at the maximum.
  EXPECT_FALSE(points->AddIfNotEmpty({32768, -1e300}));
  EXPECT_TRUE(points->AddIfNotEmpty(kBreak));
  EXPECT_EQ(std::vector(points->GetPoints().begin(), points->GetPoints().end()),
            (std::vector<FixedPoint>{{98304, -147456}, {0, 2}, {INT32_MAX, INT32_MIN}}));
}

}  // namespace
}  // namespace zav::test
