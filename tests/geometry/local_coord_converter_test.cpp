/*
 * Checks views: a local rectangle placed on the map at a zoom and scale, where map pixel = zero +
 * local / scale. The factory makes views and derives new ones by panning, zooming or changing the
 * projection, and it hands back the same object when nothing changes. Most tests start from one
 * shared view at zoom 4, where the world is 4096 pixels wide.
 */
#include "geometry/local_coord_converter_factory.h"

#include "geometry_support.h"

namespace zav::test {
namespace {

using ::testing::FieldsAre;

class LocalConverter : public ::testing::Test {
 protected:
  Ref<ILocalCoordConverter> View(const TRect& rect, double scale, TDoublePoint zero) const {
    return factory->CreateConverter(rect, 4, geo, scale, zero);
  }

  // The order of these members matters: view is built by View, which already uses geo and factory,
  // and factory needs projections.
  const Ref<ICoordConverter> geo = Converter(3785);
  const Ref<IProjectionInfoFactory> projections = MakeRef<TProjectionInfoFactory>();
  const Ref<ILocalCoordConverterFactorySimpe> factory = MakeRef<TLocalCoordConverterFactorySimpe>(projections);
  // Its local rectangle does not start at (0, 0); its centre is map pixel (1030, 560).
  const Ref<ILocalCoordConverter> view = View({10, 20, 110, 220}, 2, {1000, 500});
};

TEST_F(LocalConverter, ProjectionInfosAreSharedByConverterObjectAndZoom) {
  const auto info = projections->GetByConverterAndZoom(geo, 3);
  const auto twin = projections->GetByConverterAndZoom(Converter(3785), 3);
  // Sharing goes by object, so a second converter for the same projection gets its own info, and
  // that still compares as the same projection. A zoom too deep gives null here but raises in the
  // view factory.
  EXPECT_EQ(info, projections->GetByConverterAndZoom(geo, 3));
  EXPECT_NE(info, twin);
  EXPECT_TRUE(info->GetIsSameProjectionInfo(twin));
  EXPECT_FALSE(info->GetIsSameProjectionInfo(view->GetProjectionInfo()));
  EXPECT_FALSE(projections->GetByConverterAndZoom(geo, 24));
  EXPECT_RAISES(factory->CreateConverterNoScale({}, 24, geo, {}), EAssertionFailed, "зум 24");
}

TEST_F(LocalConverter, MapsBothWays) {
  EXPECT_THAT(view->GetRectInMapPixel(), FieldsAre(1005, 510, 1055, 610));
  EXPECT_THAT(view->MapPixel2LocalPixelFloat({1005, 510}), FieldsAre(10, 20));
  // Local 1 to 5 is map 1000.5 to 1002.5, and rounding inwards leaves 1001 to 1002.
  EXPECT_THAT(view->LocalRect2MapRect({1, 1, 5, 5}, TRectRoundingMode::kInner), FieldsAre(1001, 501, 1002, 502));
  EXPECT_THAT(view->LonLat2LocalPixelFloat(view->GetCenterLonLat()), IsNear({60, 120}, 1e-9));

  const TDoubleRect lon_lat = geo->PixelRectFloat2LonLatRect({1005, 510, 1055, 610}, 4);
  EXPECT_THAT(view->LonLatRect2LocalRectFloat(lon_lat).TopLeft(), IsNear({10, 20}, 1e-9));
  EXPECT_THAT(view->LonLatRect2LocalRectFloat(lon_lat).BottomRight(), IsNear({110, 220}, 1e-9));
  // Both latitudes lie outside; the southern one is checked first.
  EXPECT_RAISES(view->LonLatRect2LocalRectFloat({0, 89, 10, -89}), EAssertionFailed, "Широта не может быть меньше");
}

TEST_F(LocalConverter, KeepsAWholeOffsetUnlessTheCentreLeavesTheWorld) {
  // A scale this close to 1 counts as 1 and the offset snaps to whole pixels, so the right edge is
  // 101 + 101 = 202.
  EXPECT_THAT(View({0, 0, 101, 101}, 1.00005, {101.0004, 200})->GetRectInMapPixelFloat(),
              FieldsAre(101, 200, 202, 301));
  // The centre would be (-450, 9050). At scale 1 it is pulled to the last pixel, 4095, and at
  // scale 2 to the edge itself, 4096.
  EXPECT_THAT(View({0, 0, 100, 100}, 1, {-500, 9000})->GetCenterMapPixelFloat(), FieldsAre(0, 4095));
  EXPECT_THAT(View({0, 0, 100, 100}, 2, {-500, 9000})->GetCenterMapPixelFloat(), FieldsAre(0, 4096));
}

// Zoom 23's far edge, 2^31, is no int32_t, yet its views are pulled back as those of zoom 22 are.
TEST_F(LocalConverter, PullsACentreBackFromTheEastEdgeAtTheDeepestZooms) {
  for (const Zoom zoom : {Zoom{22}, Zoom{23}}) {
    SCOPED_TRACE(int{zoom});
    const double edge = geo->PixelsAtZoomFloat(zoom);
    const auto deep = factory->CreateConverter({0, 0, 100, 100}, zoom, geo, 1, {edge - 10, 0});
    // The requested centre is edge + 40, which is outside the world, so it moves to the last
    // pixel. One zoom lower, its coordinates are halved.
    EXPECT_THAT(deep->GetCenterMapPixelFloat(), FieldsAre(edge - 1, 50));
    EXPECT_THAT(factory->ChangeZoomWithFreezeAtCenter(deep, zoom - 1)->GetCenterMapPixelFloat(),
                FieldsAre(edge / 2 - 0.5, 25));
  }
}

TEST_F(LocalConverter, PansAndZoomsWithoutJumping) {
  // Local distances shrink by the scale: (8, -4) moves the centre by (4, -2).
  EXPECT_THAT(factory->ChangeByLocalDelta(view, {8, -4})->GetCenterMapPixelFloat(), FieldsAre(1034, 558));
  EXPECT_THAT(factory->ChangeCenterToLocalPoint(view, {10, 20})->GetCenterMapPixelFloat(), FieldsAre(1005, 510));
  // Zoom 5 is 8192 pixels wide, so longitude 90 lies at 0.75 * 8192 = 6144.
  EXPECT_THAT(factory->ChangeCenterLonLatAndZoom(view, 5, {90, 0})->GetCenterMapPixelFloat(), FieldsAre(6144, 4096));
  EXPECT_THAT(factory->ChangeZoomWithFreezeAtCenter(view, 5)->GetCenterMapPixelFloat(), FieldsAre(2060, 1120));
  // Local (10, 20) shows map pixel (1005, 510), which doubles to (2010, 1020) and has to stay
  // under the same local point.
  EXPECT_THAT(factory->ChangeZoomWithFreezeAtVisualPoint(view, 5, {10, 20})->LocalPixel2MapPixelFloat({10, 20}),
              FieldsAre(2010, 1020));
  EXPECT_THAT(factory->ChangeConverter(view, Converter(3395))->GetCenterLonLat(),
              IsNear(view->GetCenterLonLat(), 1e-9));

  // These compare object identity, so callers can detect that nothing changed.
  EXPECT_EQ(factory->ChangeCenterLonLat(view, view->GetCenterLonLat()), view);
  EXPECT_EQ(factory->ChangeZoomWithFreezeAtCenter(view, 4), view);
  EXPECT_EQ(factory->ChangeConverter(view, nullptr), view);
}

TEST_F(LocalConverter, GrowsToWholeTiles) {
  const auto tiles = factory->CreateBySourceWithStableTileRect(view);
  // X 1005 to 1055 touches tile columns 3 and 4, and Y 510 to 610 touches rows 1 and 2. The result
  // covers these tiles whole, at scale 1 with its local origin at (0, 0), and growing it again
  // changes nothing.
  EXPECT_THAT(tiles->GetRectInMapPixel(), FieldsAre(768, 256, 1280, 768));
  EXPECT_THAT(tiles->GetLocalRect(), FieldsAre(0, 0, 512, 512));
  EXPECT_EQ(factory->CreateBySourceWithStableTileRect(tiles), tiles);
  // The view spans latitudes 77.4 to 79.2, which are rows 1147 to 1167 of the lon/lat grid.
  EXPECT_THAT(factory->CreateBySourceWithStableTileRectAndOtherGeo(view, Converter(4326))->GetRectInMapPixel(),
              FieldsAre(768, 1024, 1280, 1280));
  EXPECT_THAT(factory->CreateForTile({1, 2}, 4, geo)->GetRectInMapPixel(), FieldsAre(256, 512, 512, 768));
}

}  // namespace
}  // namespace zav::test
