/*
 * Draws four made-up satellites as a sky plot and checks single pixels of the bitmap, so that a
 * change in layout, colour or bar height fails under the name of a pixel. Satellites builds the
 * view for both tests. The second test keeps one plot through several sizes and then draws without
 * a view.
 */
#include "gps/sky_plot/sky_plot.h"

#include <gmock/gmock.h>

namespace zav {
namespace {

constexpr TColor32 kWhite = 0xFFFFFFFF;
constexpr TColor32 kBlack = 0xFF000000;
constexpr TColor32 kGreen = 0xFF007F00;
constexpr TColor32 kYellow = 0xFFFFFF00;
constexpr TColor32 kRed = 0xFFFF0000;
constexpr TColor32 kBlue = 0xFF0000FF;

// Only PRN 2 is in the fix.
Ref<IGPSSatellitesInView> Satellites(int count) {
  const TGPSSatelliteBaseParams bases[] = {{1, 0, 0, 0}, {2, 50, 2, 0}, {3, 150, 1, 0}, {4, 50, 1, 4}};
  const TGPSSatelliteSkyParams skies[] = {{90, 0}, {0, 180}, {45, 90}, {-32768, 0}};
  const auto list = MakeRef<TGPSSatelliteInfoList>();
  for (int i = 0; i < 4; ++i) list->Add(TGPSPositionFactory::BuildSatelliteInfo(bases[i], skies[i]));
  // With 14 the list gets places beyond the four filled above, which the plot must bear.
  list->SetCount(count);
  auto view = TGPSPositionFactory::BuildSatellitesInView(list, nullptr);
  view->SetFixSatellites({{FixBlock{1, 1, {2}}}});
  return view;
}

TEST(SkyPlot, PlacesAndColoursMarkersAndBars) {
  TBitmap32 bitmap;
  bitmap.SetSize({200, 300});
  MakeRef<TSatellitesInViewMapDrawSimple>()->Draw(bitmap, Satellites(4));

  // The centre is at (100, 100) and the horizon 90 pixels out, one for each degree. A marker 45
  // degrees up in the east is thus centred on x = 145, and 139 is near its left edge.
  const struct {
    const char* what;
    int x, y;
    TColor32 color;
  } pixels[] = {
      {"zenith marker", 94, 100, kRed}, {"south marker", 94, 190, kGreen},  {"east marker", 139, 100, kYellow},
      {"north spoke", 100, 20, kBlack}, {"outer circle", 10, 100, kBlack},  {"outside it", 8, 100, kWhite},
      {"first frame", 11, 200, kBlue},  {"its far corner", 27, 239, kBlue}, {"half a bar", 12, 220, kGreen},
      {"above it", 12, 219, kWhite},    {"full bar", 44, 201, kYellow},     {"used without ephemeris", 80, 230, kBlue},
      {"no signal", 112, 238, kWhite},  {"last frame", 187, 289, kBlue}};
  for (const auto& [what, x, y, color] : pixels) EXPECT_EQ(bitmap.Row(y)[x], color) << what;
  EXPECT_LT(RedComponent(bitmap.Row(56)[109]), 100) << "the circle of radius 45";
}

TEST(SkyPlot, KeepsItsBarCountWithoutSatellitesAndSurvivesAnySize) {
  const auto plot = MakeRef<TSatellitesInViewMapDrawSimple>();
  TBitmap32 bitmap;
  for (const TPoint size : {TPoint{0, 0}, {1, 1}, {3, 500}, {500, 30}, {200, 200}}) {
    bitmap.SetSize(size);
    plot->Draw(bitmap, Satellites(14));
  }
  plot->Draw(bitmap, nullptr);
  // Two blue edges for each of 16 frames: the bar count reached with 14 satellites stays when
  // there is no view.
  EXPECT_EQ(std::ranges::count(bitmap.Row(170), kBlue), 2 * 16);
}

}  // namespace
}  // namespace zav
