/*
 * Checks the line and polygon geometry that the factory builds, in degrees, in projected pixels
 * and in a local view. Most tests give it one flat array or stream of points in which a break
 * separates the lines, then read the result back through LinesOf, which shows the stored points,
 * or Drain, which shows what the item's stream emits. The two differ for polygons, whose rings are
 * stored open and streamed closed. Further tests cover hit testing, bounds, hashes and sameness,
 * measures on the datum, and projection with clipping and filters.
 */
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "geometry/coord_converter_factory.h"
#include "support/expect.h"
#include "support/test_data.h"
#include "vector/streams.h"

namespace zav::test {
namespace {

const TDoublePoint kBreak = kEmptyPoint;

class LinesTest : public testing::Test, protected VectorServices {
 protected:
  // Has to be declared before projection_, which is initialised from it. At zoom 0 the world is
  // 256 pixels wide, so longitude 0 falls on x = 128 and longitude 90 on 192.
  const Ref<ICoordConverter> converter_ = MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(3395);
  const Ref<IProjectionInfo> projection_ = MakeRef<TProjectionInfo>(converter_, 0);
  const Points square_{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
};

// Gives a line twice, with a break between the copies.
class Twice final : public IDoublePointFilter {
 public:
  Ref<IEnumDoublePoint> CreateFilteredEnum(const Ref<IEnumDoublePoint>& source) const override {
    // Takes only the first line of the source, so anything after a break would be lost. It relies
    // on being handed one line at a time.
    const Points line = Drain(source).front();
    Points points = line;
    points.push_back(kBreak);
    points.insert(points.end(), line.begin(), line.end());
    return Stream(points);
  }
};

TEST_F(LinesTest, AreasClipsAndHitTestsAgreeWithShapely) {
  const std::vector<std::string> rows = SplitLines(ReadData("vector/data/shapes.txt")->Text());
  ASSERT_EQ(rows.size(), 120u);
  for (const std::string& row : rows) {
    SCOPED_TRACE(row);
    // A row holds six expected results, then the rectangle (6 to 9), the tested point (10 and 11)
    // and the ring as x y pairs from 12 on. The ring loop reads two numbers per step, so a row
    // needs an even count.
    std::vector<double> v;
    for (const std::string_view number : Split(row, ' ')) v.push_back(TryStrToDoubleDot(number).value());
    const TDoubleRect rect{v[6], v[7], v[8], v[9]};
    Points ring;
    for (size_t i = 12; i < v.size(); i += 2) ring.push_back({v[i], v[i + 1]});

    const auto polygon = factory->CreateProjectedPolygon(projection_, ring);
    const auto clipped =
        factory->CreateProjectedPolygonByEnum(projection_, NewEnumClipByRectClosed(rect, Stream(ring)));
    EXPECT_NEAR(polygon->CalcArea(), v[0], 1e-5);
    EXPECT_NEAR(clipped->CalcArea(), v[1], 1e-5);
    EXPECT_EQ(polygon->IsPointInPolygon({v[10], v[11]}), v[2] == 1);
    EXPECT_EQ(polygon->IsRectIntersectPolygon(rect), v[3] == 1);
    EXPECT_EQ(polygon->IsRectIntersectBorder(rect), v[4] == 1);
    // A path gets no closing side, so it has its own expected column beside the polygon's border.
    EXPECT_EQ(factory->CreateProjectedPath(projection_, ring)->IsRectIntersectPath(rect), v[5] == 1);
  }
}

TEST_F(LinesTest, BordersAreHalfOpenAndSegmentEndsAreNotHit) {
  const auto polygon = factory->CreateProjectedPolygon(projection_, square_);
  // Points on the right side and on the side of least Y count as inside, those on the left and on
  // the side of greatest Y do not. Squares that share a side thus never both claim a point on it.
  EXPECT_TRUE(polygon->IsPointInPolygon({10, 5}));
  EXPECT_TRUE(polygon->IsPointInPolygon({5, 0}));
  EXPECT_FALSE(polygon->IsPointInPolygon({0, 5}));
  EXPECT_FALSE(polygon->IsPointInPolygon({5, 10}));
  EXPECT_TRUE(polygon->IsPointOnBorder({-1, 5}, 2));

  const auto path = factory->CreateProjectedPath(projection_, square_);
  // The point is 1 away from the side x = 0, which only the polygon has, as the closing side.
  EXPECT_FALSE(path->IsPointOnPath({-1, 5}, 2));
  // The limit is compared with the squared distance, and strictly: the point is 2 away, so 4 is
  // under 4.1 but not under 4.
  EXPECT_TRUE(path->IsPointOnPath({5, 2}, 4.1));
  EXPECT_FALSE(path->IsPointOnPath({5, 2}, 4));
  // The nearest place on the line is a segment's end here, and ends do not count, however close
  // the point is.
  EXPECT_FALSE(path->IsPointOnPath({0, 0.1}, 2));
  EXPECT_FALSE(path->IsPointOnPath({11, 0}, 2));
}

TEST_F(LinesTest, RingsArePartsAndNotHoles) {
  Points points = square_;
  points.insert(points.end(), {kBreak, {2, 2}, {7, 2}, {7, 6}, {2, 6}, kBreak, {20, -5}, {21, -5}});
  const auto polygon = factory->CreateProjectedPolygon(projection_, points);
  // Areas add up: 100 for the square and 20 for the 5 by 4 ring within it, where a hole would have
  // left 80. The two-point ring adds no area but still stretches the bounds.
  EXPECT_EQ(polygon->CalcArea(), 120);
  EXPECT_TRUE(polygon->IsPointInPolygon({3, 3}));
  EXPECT_EQ(polygon->GetBounds(), (TDoubleRect{0, -5, 21, 10}));
}

TEST_F(LinesTest, ArraysAndStreamsAreCutAlikeAndRingsAreStoredOpen) {
  // Leading, doubled and trailing breaks must not produce empty lines. The first ring repeats its
  // starting point: the polygon stores it without the repeat, the path keeps it.
  const Points points{kBreak, {0, 0}, {1, 0}, {1, 1}, {0, 0}, kBreak, kBreak, {5, -5}, kBreak};
  const Lines closed{{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{5, -5}}};
  const auto polygon = factory->CreateLonLatPolygon(points);
  EXPECT_EQ(LinesOf(polygon), (Lines{{{0, 0}, {1, 0}, {1, 1}}, {{5, -5}}}));
  EXPECT_EQ(Drain(polygon->GetEnum()), closed);
  EXPECT_EQ(LinesOf(factory->CreateLonLatPath(points)), closed);
  EXPECT_EQ(polygon->GetBounds()->GetRect(), (TDoubleRect{0, 1, 5, -5}));

  // The first ring is hashed over four points of 16 bytes, closing point included, although only
  // three are stored. The second ring's hash is then folded into the first's.
  THashValue expected = hash->CalcBufferHash(&points[1], 4 * 16);
  hash->UpdateWithHash(expected, hash->CalcBufferHash(&points[7], 16));
  EXPECT_EQ(polygon->GetHash(), expected);

  // The aggregator is scratch space. The point left in it must not reach the polygon, and it comes
  // back empty.
  const auto temp = NewDoublePointsAggregator();
  temp->Add({9, 9});
  EXPECT_EQ(factory->CreateLonLatPolygonByEnum(Stream(points), temp)->GetHash(), expected);
  EXPECT_EQ(temp->GetCount(), 0);
}

TEST_F(LinesTest, LocalItemsKeepTheirConverter) {
  const auto view = MakeRef<TLocalCoordConverter>(TRect{0, 0, 99, 99}, projection_, 1.0, TDoublePoint{});
  const auto polygon = factory->CreateLocalPolygonByEnum(view, Stream({{0, 0}, {1, 0}, kBreak, {5, 5}}));
  EXPECT_EQ(Drain(polygon->GetEnum()), (Lines{{{0, 0}, {1, 0}, {0, 0}}, {{5, 5}}}));
  EXPECT_EQ(polygon->GetItem(1)->GetLocalConverter(), view);
  EXPECT_EQ(factory->CreateLocalPath(view, {})->GetLocalConverter(), view);
  // A null converter raises even when the stream has no points.
  EXPECT_THROW(factory->CreateLocalPathByEnum(nullptr, Stream({})), EAssertionFailed);
}

TEST_F(LinesTest, EmptyOneLineAndManyLineItemsTreatABadIndexDifferently) {
  const auto empty = factory->CreateLonLatPath({});
  // Empty paths compare equal as references, however they were asked for. They have no bounds and
  // null items, but their stream is real and simply ends at once.
  EXPECT_EQ(empty, factory->CreateLonLatPathSingleLine({}, {}));
  EXPECT_FALSE(empty->GetBounds());
  EXPECT_FALSE(empty->GetItem(0));
  EXPECT_FALSE(empty->GetEnum()->Next());
  EXPECT_FALSE(factory->CreateLonLatPath(square_)->GetItem(1));
  // Only an item of several lines raises for a bad index; an empty or one-line item returns null.
  EXPECT_RAISES(factory->CreateLonLatPath(Points{{0, 0}, kBreak, {1, 1}})->GetItem(2), EListError, "(2)");
  EXPECT_RAISES(factory->CreateLonLatPathLine({}, {}), EAssertionFailed, "Empty line");
}

TEST_F(LinesTest, SetsAreMadeFromTheCallersLines) {
  const auto lines = MakeRef<ILonLatPath::LineList>();
  EXPECT_EQ(factory->CreateLonLatPathByLines({}, lines)->GetCount(), 0);
  lines->Add(factory->CreateLonLatPathLine({}, square_));
  EXPECT_EQ(factory->CreateLonLatPathByLines({}, lines)->GetItem(0), lines->GetItem(0));
  // The null entry is passed over and leaves no empty line in the stream. Without a given
  // rectangle the bounds are the union of the lines'.
  lines->Add(nullptr);
  lines->Add(factory->CreateLonLatPathLine({}, Points{{20, -1}}));
  const auto path = factory->CreateLonLatPathByLines({}, lines);
  EXPECT_EQ(path->GetBounds()->GetRect(), (TDoubleRect{0, 10, 20, -1}));
  EXPECT_EQ(Drain(path->GetEnum()), (Lines{square_, {{20, -1}}}));
  // A given rectangle is taken as it is: its top stays 4 although the points reach 10.
  EXPECT_EQ(factory->CreateLonLatPathByLines(TDoubleRect{1, 4, 3, 2}, lines)->GetBounds()->GetTop(), 4);
  // The single-line call does not split, so the break is counted as a second point.
  EXPECT_EQ(factory->CreateLonLatPathSingleLine(TDoubleRect{}, Points{{0, 0}, kBreak})->GetItem(0)->GetCount(), 2);
}

TEST_F(LinesTest, EqualHashesDecideSamenessAndDifferentOnesDoNot) {
  const auto line = [&](THashValue value, const Points& points) {
    return MakeRef<ILonLatPathLine>(LonLatSpace(MakeRef<TLonLatRect>(TDoubleRect{}), value), points);
  };
  const Points other{{0, 0}, {10, 0}, {10, 10}, {0, 9}};
  // Equal nonzero hashes settle the matter without a look at the points, even where these differ.
  // Zero hashes settle nothing, and nor do different ones: then the points are compared.
  EXPECT_TRUE(line(7, square_)->IsSame(*line(7, other)));
  EXPECT_FALSE(line(0, square_)->IsSame(*line(0, other)));
  EXPECT_TRUE(line(7, square_)->IsSame(*line(8, square_)));

  const auto open = factory->CreateLonLatPolygon(Points{{0, 0}, {1, 1}, kBreak, {5, 5}});
  EXPECT_TRUE(open->IsSame(*factory->CreateLonLatPolygon(Points{{0, 0}, {1, 1}, {0, 0}, kBreak, {5, 5}})));
  EXPECT_FALSE(open->IsSame(*factory->CreateLonLatPolygon(Points{{0, 0}, {1, 1}, kBreak, {5, 6}})));
  EXPECT_FALSE(open->IsSame(*factory->CreateLonLatPolygon({})));
}

// The figures are those of GeographicLib's Planimeter and GeodSolve.
TEST_F(LinesTest, MeasuresOnTheDatum) {
  const Ref<IDatum> datum = converter_->GetDatum();
  const auto polygon = factory->CreateLonLatPolygonByRect({10, 1, 11, 0});
  EXPECT_EQ(LinesOf(polygon), (Lines{{{10, 1}, {11, 1}, {11, 0}, {10, 0}}}));
  EXPECT_NEAR(polygon->CalcPerimeter(*datum), 443770.917, 0.1);
  EXPECT_NEAR(polygon->CalcArea(*datum) / 12308778361.5, 1, 0.01);
  const auto path = factory->CreateLonLatPath(Points{{10, 0}, {11, 0}, kBreak, {11, 0}, {11, 1}});
  // The length of one degree along the equator plus that of the first degree of latitude north of
  // it.
  EXPECT_NEAR(path->CalcLength(*datum), 111319.491 + 110574.389, 1);

  const Points circle = LinesOf(factory->CreateLonLatPolygonCircleByPoint(projection_, {37, 55}, 10000)).at(0);
  EXPECT_NEAR(circle.at(0).X, 37, 1e-9);
  // Point 16 of 64 is a quarter of the way round, due east. It lies slightly south of latitude 55
  // because the shortest way east bends towards the equator.
  EXPECT_NEAR(circle.at(16).X, 37.15626407, 1e-7);
  EXPECT_NEAR(circle.at(16).Y, 54.99989966, 1e-7);
  EXPECT_EQ(factory->CreateLonLatPolygonCircleByPoint(projection_, {37, 55}, 0)->GetItem(0)->GetCount(), 64);
}

TEST_F(LinesTest, ProjectsWithClampingThinningAndClipping) {
  const auto path = factory->CreateLonLatPath(Points{{0, 0}, {0.5, 0}, {90, 0}, kBreak, {-200, 0}});
  // Half a degree is about 0.36 pixels, so the second point is thinned out and index 1 is
  // longitude 90. Longitude -200 is clamped to -180, which is x = 0.
  const Lines pixels = LinesOf(factory->CreateProjectedPathByLonLatPath(projection_, *path));
  ASSERT_THAT(pixels, testing::ElementsAre(testing::SizeIs(2), testing::SizeIs(1)));
  EXPECT_NEAR(pixels[0][1].X, 192, 1e-9);
  EXPECT_NEAR(pixels[1][0].X, 0, 1e-9);

  const auto clipped = factory->CreateProjectedPathWithClipByLonLatPath(projection_, *path, {100, 0, 150, 256});
  EXPECT_EQ(clipped->GetBounds().Right, 150);
  // The equator runs at y = 128, outside this clip, so no line is left and the bounds are the
  // empty point.
  const auto outside = factory->CreateProjectedPathWithClipByLonLatPath(projection_, *path, {0, 0, 256, 10});
  EXPECT_EQ(outside->GetCount(), 0);
  EXPECT_TRUE(PointIsEmpty(outside->GetBounds().TopLeft()));

  const auto world = factory->CreateLonLatPolygonByRect({-170, 80, 170, -80});
  const TDoubleRect clip{100, 100, 110, 120};
  // The clip lies wholly within the projected polygon, so what remains is the clip itself, 10 by
  // 20 pixels.
  EXPECT_NEAR(factory->CreateProjectedPolygonWithClipByLonLatPolygon(projection_, *world, clip)->CalcArea(),
              factory->CreateProjectedPolygonByRect(projection_, clip)->CalcArea(), 1e-9);
}

TEST_F(LinesTest, FiltersSeeOneLineAtATime) {
  const auto path = factory->CreateLonLatPath(Points{{1, 1}, kBreak, {2, 2}});
  const auto twice = MakeRef<Twice>();
  EXPECT_EQ(LinesOf(factory->CreateLonLatPolygonByLonLatPathAndFilter(*path, *twice)),
            (Lines{{{1, 1}}, {{1, 1}}, {{2, 2}}, {{2, 2}}}));
  // Here the filter's output is taken as pixels with no projection after it, and one copy of each
  // line remains where the polygon above kept both.
  EXPECT_EQ(LinesOf(factory->CreateProjectedPathByLonLatPathUseConverter(projection_, *path, *twice)), LinesOf(path));
}

}  // namespace
}  // namespace zav::test
