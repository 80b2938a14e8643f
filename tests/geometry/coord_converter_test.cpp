/*
 * Checks the map projections, the conversions between degrees, metres, pixels and tiles, and the
 * factory that picks a projection from a code or from configuration keys. Conversions raise on
 * input outside the world, whereas the Check methods repair their arguments in place and return
 * whether these were valid already. Expected projection values come from a table, and pixel
 * positions are worked out from them for each zoom.
 */
#include "geometry/coord_converter.h"

#include "config/ini/ini_provider.h"
#include "geometry_support.h"
#include "platform/regional.h"

namespace zav::test {
namespace {

using ::testing::FieldsAre;

TEST(Projections, MetresAndPixelsAgreeWithProj) {
  for (const auto& row : ReadTable("mercator.txt")) {
    SCOPED_TRACE(::testing::PrintToString(row));
    const auto geo = Converter(row[0]);
    const TDoublePoint lon_lat{row[1], row[2]};
    EXPECT_THAT(geo->LonLat2Metr(lon_lat), IsNear({row[3], row[4]}, 0.001));
    EXPECT_THAT(geo->Metr2LonLat({row[3], row[4]}), IsNear(lon_lat, 1e-7));

    // The equator's length in metres, 2 * pi * A; dividing metres by it gives a fraction of the
    // world's width.
    const double equator = 360 * kRadiansPerDegree * geo->GetDatum()->GetSpheroidRadiusA();
    // In 4326 the pixel rows are linear in latitude, 360 degrees to the full height, although its
    // metres are not. So latitude 90 lies a quarter of the world above the middle.
    const double north = row[0] == 4326 ? lon_lat.Y / 360 : row[4] / equator;
    for (Zoom zoom = 0; zoom <= kMaxZoom; ++zoom) {
      const double side = std::ldexp(256, zoom);
      const TDoublePoint pixel = geo->LonLat2PixelPosFloat(lon_lat, zoom);
      // The origin is the top left corner and Y grows southwards, hence plus for east and minus
      // for north. Longitude 0 at zoom 0 is pixel 128.
      EXPECT_THAT(pixel, IsNear({(0.5 + row[3] / equator) * side, (0.5 - north) * side}, 0.001));
      EXPECT_THAT(geo->PixelPosFloat2LonLat(pixel, zoom), IsNear(lon_lat, 1e-9));
    }
  }
}

TEST(Projections, TheWorldsOwnEdgeStaysInside) {
  // The square world of 4326 reaches latitude 180, beyond the pole.
  for (const auto& [epsg, top] : {std::pair(3785, 85.0511287798066), {3395, 85.08405953269323}, {4326, 180}}) {
    const auto geo = Converter(epsg);
    TDoubleRect world{-500, 500, 500, -500};
    EXPECT_FALSE(geo->CheckLonLatRect(world));
    EXPECT_THAT(world.TopLeft(), IsNear({-180, top}, 1e-7));
    TDoubleRect relative = geo->LonLatRect2RelativeRect(world);
    // The clamped corner must convert to a relative position that still passes the check; rounding
    // may not push it past 1.
    EXPECT_TRUE(geo->CheckRelativeRect(relative));
    EXPECT_THAT(relative.BottomRight(), IsNear({1, 1}, 1e-13));
  }
}

TEST(Projections, EndOnNaNAndStayFiniteAtThePole) {
  EXPECT_TRUE(PointIsEmpty(Converter(3395)->Metr2LonLat({0, kNaN})));
  // At the pole the logarithm would be infinite, so its argument is held at 1e-14, which gives
  // about -2.06e8 metres.
  EXPECT_NEAR(Converter(4326)->LonLat2Metr({0, -90}).Y, 6378137 * std::log(1e-14), 0.001);
}

TEST(TileGrid, ConvertsBetweenPixelsAndTiles) {
  using enum TPointRoundingMode;
  const auto geo = Converter(3785);
  // 128 / 256 is exactly one half and goes down to tile 0, while 129 goes up to tile 1.
  EXPECT_THAT(geo->PixelPos2TilePos({128, 129}, 1, kNearest), FieldsAre(0, 1));
  // Right and bottom edges are exclusive and round up: 256 ends tile 0, and 257 already needs a
  // second row.
  EXPECT_THAT(geo->PixelRect2TileRect({0, 255, 256, 257}, 1), FieldsAre(0, 0, 1, 2));
  EXPECT_THAT(geo->TilePos2PixelRect({1, 2}, 2), FieldsAre(256, 512, 512, 768));
  EXPECT_THAT(geo->TilePos2LonLatRect({0, 0}, 1).BottomRight(), FieldsAre(0, 0));
  EXPECT_THAT(geo->LonLat2Pos({37.6173, 55.7558}, 10), FieldsAre(619, 320));
  // A position counts 2^zoom units across the world and may go deeper than kMaxZoom: longitude 90
  // is 0.75 * 2^28 = 3 << 26.
  EXPECT_THAT(geo->LonLat2Pos({90, 0}, 28), FieldsAre(3 << 26, 1 << 27));
  EXPECT_THAT(geo->Pos2LonLat({3 << 26, 1 << 27}, 28), FieldsAre(90, 0));

  // Sides are converted one by one, so a rectangle given upside down stays upside down.
  const TDoubleRect south_on_top = geo->LonLatRect2RelativeRect({0, -10, 10, 10});
  EXPECT_GT(south_on_top.Top, south_on_top.Bottom);
}

TEST(TileGrid, TheFarEdgeOfTheLastZoomDoesNotOverflow) {
  // 2^23 tiles of 256 pixels make 2^31, one more than int32_t holds. The far edge is therefore
  // kept as INT32_MAX and must still convert back to tile edge 2^23. The last tile begins at 2^31
  // - 256, which is INT32_MAX - 255.
  constexpr int32_t kTiles = 1 << 23;
  const auto geo = Converter(3785);
  EXPECT_THAT(geo->PixelRect2TileRect(geo->PixelRectAtZoom(23), 23), FieldsAre(0, 0, kTiles, kTiles));
  EXPECT_THAT(geo->PixelPos2TilePos({INT32_MAX, 0}, 23, TPointRoundingMode::kNearest), FieldsAre(kTiles, 0));
  EXPECT_THAT(geo->TilePos2PixelRect({kTiles - 1, 0}, 23), FieldsAre(INT32_MAX - 255, 0, INT32_MAX, 256));
  EXPECT_THAT(geo->TilePos2PixelPos({kTiles, kTiles}, 23), FieldsAre(INT32_MAX, INT32_MAX));
}

TEST(RangeChecks, ConversionsRaiseOutsideTheWorld) {
  const auto geo = Converter(3785);
  EXPECT_RAISES(geo->TilesAtZoom(24), EAssertionFailed, "Слишком большой зум 24");
  // A rectangle needs a real tile, so at zoom 1 the edge number 2 is refused; for a pixel position
  // the edge 256 is still allowed.
  EXPECT_RAISES(geo->TilePos2PixelRect({2, 0}, 1), EAssertionFailed,
                "X тайла на этом зуме не может быть больше или равной 2");
  EXPECT_RAISES(geo->TilePos2LonLat({0, -1}, 1), EAssertionFailed, "Y тайла не может быть меньше нуля");
  EXPECT_RAISES(geo->PixelPos2LonLat({0, 257}, 0), EAssertionFailed, "Y пиксела на этом зуме не может быть больше 256");
  EXPECT_RAISES(geo->LonLat2Relative({0, 86}), EAssertionFailed, "Широта не может быть больше чем 85");
  // NaN is caught by the lower bound, so it is reported as less than zero.
  EXPECT_RAISES(geo->Relative2LonLat({kNaN, 0}), EAssertionFailed, "X не может быть меньше нуля");
}

TEST(RangeChecks, ReportTheFirstViolationInTheUsersNumberForm) {
  const auto geo = Converter(3785);
  // Each call breaks two rules or more, and the message shows which is checked first: X before Y,
  // the position before the zoom, the southern limit before the others.
  EXPECT_RAISES(geo->TileRect2PixelRect({-1, 0, 1, 9}, 1), EAssertionFailed, "X тайла не может быть меньше");
  EXPECT_RAISES(geo->Relative2TilePosFloat({2, 0}, 24), EAssertionFailed, "больше единицы");
  EXPECT_RAISES(geo->LonLatRect2TileRectFloat({0, 90, 200, -90}, 24), EAssertionFailed,
                "Широта не может быть меньше чем -85" + platform::DecimalSeparator() + "0511287798066");
}

template <class Point>
struct CheckCase {
  bool (ICoordConverter::*check)(Point&, Zoom&, bool) const;
  Zoom zoom;
  bool cycle;
  Point given, expected;
  // Cases of input that is valid already must say so; the default expects the check to return
  // false.
  bool was_valid = false;
};

template <class Point>
void ExpectChecks(std::initializer_list<CheckCase<Point>> cases) {
  const auto geo = Converter(3785);
  // The binding copies the case, because the check changes point and zoom through references.
  for (auto [check, zoom, cycle, point, expected, was_valid] : cases) {
    SCOPED_TRACE(point.X);
    EXPECT_EQ(((*geo).*check)(point, zoom, cycle), was_valid);
    EXPECT_THAT(point, FieldsAre(expected.X, expected.Y));
    EXPECT_LE(zoom, kMaxZoom);
  }
}

TEST(RangeChecks, ClampOrWrap) {
  using Geo = ICoordConverter;
  // Cycling applies to X alone, and Y is clamped: at zoom 2, X -1 wraps to 3 and Y 5 stops at 3.
  // The strict checks exclude the far edge, so 4 wraps to 0, while the others accept 4 as it is.
  // At zoom 23 the edge is INT32_MAX, and -1 wraps to INT32_MAX - 1.
  ExpectChecks<TPoint>({{&Geo::CheckTilePosStrict, 2, true, {-1, 5}, {3, 3}},
                        {&Geo::CheckTilePosStrict, 2, false, {-1, 5}, {0, 3}},
                        {&Geo::CheckTilePosStrict, 2, true, {-8, 0}, {0, 0}},
                        {&Geo::CheckTilePosStrict, 2, true, {4, 0}, {0, 0}},
                        {&Geo::CheckTilePos, 2, true, {4, 4}, {4, 4}, true},
                        {&Geo::CheckTilePos, 30, true, {4, 4}, {4, 4}},
                        {&Geo::CheckPixelPos, 0, true, {300, -1}, {44, 0}},
                        {&Geo::CheckPixelPosStrict, 0, true, {-512, 256}, {0, 255}},
                        {&Geo::CheckPixelPosStrict, 23, false, {INT32_MAX, 0}, {INT32_MAX, 0}, true},
                        {&Geo::CheckPixelPos, 23, true, {-1, -1}, {INT32_MAX - 1, 0}},
                        {&Geo::CheckPixelPos, 23, false, {-1, INT32_MAX}, {0, INT32_MAX}}});
  // A remainder of NaN or infinity would be NaN, so these become 0 even when cycling; -10.5 wraps
  // to -10.5 + 256 = 245.5.
  ExpectChecks<TDoublePoint>({{&Geo::CheckPixelPosFloat, 0, true, {-10.5, 20}, {245.5, 20}},
                              {&Geo::CheckPixelPosFloat, 0, true, {kNaN, kNaN}, {0, 0}},
                              {&Geo::CheckPixelPosFloat, 0, true, {-kInfinity, 1}, {0, 1}},
                              {&Geo::CheckPixelPosFloatStrict, 0, true, {kInfinity, 1}, {0, 1}},
                              {&Geo::CheckPixelPosFloatStrict, 0, true, {-256, 1}, {0, 1}},
                              {&Geo::CheckPixelPosFloatStrict, 0, false, {256, 1}, {256, 1}}});
}

TEST(RangeChecks, ClampRectanglesSideBySide) {
  const auto geo = Converter(3785);
  Zoom zoom = 1;
  TRect tiles{-1, 1, 3, 2};
  EXPECT_FALSE(geo->CheckTileRect(tiles, zoom));
  EXPECT_THAT(tiles, FieldsAre(0, 1, 2, 2));
  TRect pixels{-1, 600, 512, 0};
  // The sides are clamped but not reordered: top 600 becomes 512 and stays below the bottom 0.
  EXPECT_FALSE(geo->CheckPixelRect(pixels, zoom));
  EXPECT_THAT(pixels, FieldsAre(0, 512, 512, 0));
  TDoubleRect fractional{kNaN, 1.5, 600, -0.5};
  EXPECT_FALSE(geo->CheckPixelRectFloat(fractional, zoom));
  EXPECT_THAT(fractional, FieldsAre(0, 1.5, 512, 0));
  // NaN turns into 0 on either side, so the right edge ends at 0 and not at 1.
  TDoubleRect relative{0, 1, kNaN, 1.5};
  EXPECT_FALSE(geo->CheckRelativeRect(relative));
  EXPECT_THAT(relative, FieldsAre(0, 1, 0, 1));
  TDoubleRect whole{0, 0, 1, 1};
  EXPECT_TRUE(geo->CheckRelativeRect(whole));
  zoom = 24;
  // The rectangle fits, so false is due to the zoom alone, which is lowered in place.
  EXPECT_FALSE(geo->CheckPixelRectFloat(whole, zoom));
  EXPECT_EQ(zoom, kMaxZoom);
}

Ref<ICoordConverter> ByKeys(const std::string& keys) {
  // Spaces become line breaks, which puts each key on its own line of the ini section.
  const auto file = MakeRef<TConfigDataProviderByIniFile>(IniFile("[map]\n" + ReplaceAll(keys, " ", "\n")));
  return MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByConfig(file->GetSubItem("map"));
}

TEST(ConverterFactory, RecognisesWellKnownProjections) {
  // The columns are the keys, the projection's code and the datum's code, where 0 means that none
  // was recognised. An EPSG key the factory does not take, such as 3857, leaves the decision to
  // projection and radii.
  const std::tuple<const char*, int32_t, int32_t> cases[] = {
      {"name=none", 3785, 6055},
      {"EPSG=3395 projection=1", 3395, 6326},
      {"EPSG=3857 projection=2 sradiusa=6378137 sradiusb=6356752.3142", 3395, 6326},
      {"projection=259 sradiusb=6356752", 4326, 6326},
      {"projection=3", 0, 6055},
      {"projection=2 sradiusa=6378245 sradiusb=6356863", 0, 0},
      {"sradiusa=6371000", 53004, 53004},
      {"EPSG=1234 sradiusa=6371000", 0, 0}};
  for (const auto& [keys, epsg, datum] : cases) {
    const auto geo = ByKeys(keys);
    EXPECT_EQ(geo->GetProjectionEPSG(), epsg) << keys;
    EXPECT_EQ(geo->GetDatum()->GetEPSG(), datum) << keys;
    // Two converters built from the same keys count as the same only if their code is known.
    EXPECT_EQ(geo->IsSameConverter(ByKeys(keys)), epsg != 0) << keys;
  }
}

TEST(ConverterFactory, RefusesWhatCannotBeProjected) {
  EXPECT_RAISES(ByKeys("projection=4"), Exception, "Error in projection \"4\" of the map");
  for (const std::string radii : {"sradiusb=7000000", "sradiusa=0", "sradiusa=-5 sradiusb=-6"}) {
    EXPECT_RAISES(ByKeys("projection=2 " + radii), Exception, "Error in projection \"2\"") << radii;
  }
  // The configuration tolerates 3857 when other keys settle the projection, but asking for it by
  // code raises.
  EXPECT_RAISES(Converter(3857), Exception, "3857");
  EXPECT_RAISES(MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(3785, 2), Exception,
                "Неизвестный тип");
}

}  // namespace
}  // namespace zav::test
