/*
 * Compares distances, azimuths, end positions and areas on the ellipsoid with reference tables,
 * then covers input without an answer. Points are built as longitude, latitude, but the tables
 * list latitude first, hence the swapped indices.
 */
#include "geometry/datum.h"

#include "geometry_support.h"

namespace zav::test {
namespace {

using ::testing::FieldsAre;

Ref<IDatum> Ellipsoid() { return Converter(3395)->GetDatum(); }

TEST(Datum, LinesAgreeWithGeodSolve) {
  for (const auto& row : ReadTable("geodesics.txt")) {
    SCOPED_TRACE(row[6]);
    const TDoublePoint start{row[1], row[0]};
    const GeodesicLine line = Ellipsoid()->CalcDistWithAzimuths(start, {row[3], row[2]});
    EXPECT_NEAR(line.distance, row[6], 0.001);
    // Azimuths are expected in 0 to 360, so -90 in the table becomes 270. The finish azimuth looks
    // back to the start, so 30 becomes 210.
    EXPECT_NEAR(line.start_azimuth, std::fmod(row[4] + 360, 360), 1e-4);
    EXPECT_NEAR(line.finish_azimuth, std::fmod(row[5] + 180, 360), 1e-4);

    const TDoublePoint finish = Ellipsoid()->CalcFinishPosition(start, row[4], row[6]);
    // The end longitude may lie outside -180 to 180, so it is brought back before comparing.
    EXPECT_THAT((TDoublePoint{std::remainder(finish.X, 360), finish.Y}), IsNear({row[3], row[2]}, 1e-8));
  }
}

TEST(Datum, EndsOnLinesThatHaveNoAnswer) {
  const auto datum = Ellipsoid();
  EXPECT_THAT(datum->CalcDistWithAzimuths({5, 6}, {5, 6}), FieldsAre(0, 0, 0));
  EXPECT_EQ(datum->CalcDist(kEmptyPoint, {5, 6}), 0);
  // Nearly opposite points on the equator have no computed line and raise; the message gives
  // latitude first.
  EXPECT_RAISES(datum->CalcDist({0, 0}, {179.7, 0}), Exception, "Finish point (lat; lon): 0.000000; 179.700000");

  // A NaN distance returns the start, unlike a NaN azimuth or an infinite distance, which give an
  // empty point.
  EXPECT_THAT(datum->CalcFinishPosition({5, 6}, 45, kNaN), FieldsAre(5, 6));
  EXPECT_TRUE(PointIsEmpty(datum->CalcFinishPosition(kEmptyPoint, 45, 100)));
  EXPECT_TRUE(PointIsEmpty(datum->CalcFinishPosition({5, 6}, kNaN, 100)));
  EXPECT_TRUE(PointIsEmpty(datum->CalcFinishPosition({5, 6}, 45, kInfinity)));
}

TEST(Datum, AreasAgreeWithPlanimeter) {
  for (const auto& row : ReadTable("areas.txt")) {
    std::vector<TDoublePoint> corners;
    // The area is in column 0, followed by pairs of corners, so a row holds an odd number of
    // values.
    for (size_t i = 1; i < row.size(); i += 2) corners.push_back({row[i + 1], row[i]});
    EXPECT_NEAR(Ellipsoid()->CalcPolygonArea(corners), row[0], row[0] * 1e-9 + 0.001);
  }
}

TEST(Datum, ACancelledAreaIsNaN) {
  std::vector<TDoublePoint> circle(100);
  for (double angle = 0; TDoublePoint & point : circle) {
    // 100 steps of 0.06 make 6 radians, less than a full turn, so the outline does not cross
    // itself.
    angle += 0.06;
    point = {std::cos(angle), std::sin(angle)};
  }
  const auto notifier = MakeRef<TNotifierOperation>();
  const int32_t id = notifier->GetCurrentOperation();
  EXPECT_GT(Ellipsoid()->CalcPolygonArea(circle, notifier, id), 0);
  // Moving on makes id outdated, which cancels the calculation; NaN can't be mistaken for a real
  // area of 0.
  notifier->NextOperation();
  EXPECT_TRUE(std::isnan(Ellipsoid()->CalcPolygonArea(circle, notifier, id)));
}

}  // namespace
}  // namespace zav::test
