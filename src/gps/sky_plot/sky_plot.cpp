/*
 * Lays out a round plot above one or two rows of signal bars and paints both from back to front,
 * since later shapes cover earlier ones. Layout works out the geometry from the bitmap's size and
 * the number of bars, and the drawing functions read it. A satellite is shown as a marker placed
 * by elevation and azimuth, and as a bar whose height follows its SNR. Markers are drawn talker by
 * talker, while the bars wait until all talkers have been read.
 */
#include "gps/sky_plot/sky_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gps/devices/garmin_packet.h"
#include "gps/sky_plot/canvas.h"

namespace zav {
namespace {

using Satellite = IGPSSatellitesInView::SatelliteParams;

constexpr TColor32 kInFixColor = 0xFF007F00;
constexpr TColor32 kTrackedColor = 0xFFFFFF00;
constexpr TColor32 kNoSignalColor = 0xFFFF0000;
constexpr TColor32 kBackgroundColor = 0xFFFFFFFF;
constexpr TColor32 kLineColor = 0xFF000000;
constexpr TColor32 kBarStripColor = 0xFFFFFFFF;
constexpr TColor32 kBarFrameColor = 0xFF0000FF;

constexpr int kCircleCount = 5;
constexpr int kMinCircleSpacing = 20;
// Wider than kMarkerRadius, so a marker on the horizon stays inside the plot.
constexpr int kPlotMargin = 10;
constexpr int kMarkerRadius = 8;
constexpr int kDefaultBarHeight = 32;
constexpr int kMinBarWidth = 4;
constexpr int kLabelHeight = 10;
constexpr int kSideMargin = 2;

// The plot is at most as high as the bitmap is wide, and the bars take the rest.
struct Layout {
  Layout(TPoint size, int bar_count) : width(size.X), height(size.Y) {
    // Take 200 by 300 pixels and 12 bars. As 300 - 84 = 216 exceeds 200, there are 2 rows of 6,
    // with cells of 196 / 6 = 32 and bars 4 + 26 / 2 = 17 wide. The bars are (300 - 200 - 20) / 2
    // = 40 high, which leaves a plot height of 200.
    rows = height - 2 * (kDefaultBarHeight + kLabelHeight) > width ? 2 : 1;
    bars_per_row = bar_count / rows;
    cell = (width - 2 * kSideMargin) / bars_per_row;
    bar_width = kMinBarWidth + (cell - kMinBarWidth - kSideMargin) / 2;
    bar_height = std::max((height - width - rows * kLabelHeight) / rows, kDefaultBarHeight);
    plot_height = height - rows * (bar_height + kLabelHeight);
    const TPoint middle{width / 2, plot_height / 2};
    centre = {static_cast<double>(middle.X), static_cast<double>(middle.Y)};
    // 90 in the example above. On a small bitmap it is zero or less, and Draw then leaves out the
    // grid and the markers.
    radius = std::min(middle.X, middle.Y) - kPlotMargin;
  }

  TRect Bar(int index) const {
    const int row_width = (bars_per_row - 1) * cell + bar_width;
    // Centres the row. In the same example the first bar starts at (200 - 177 - 4) / 2 + 2 = 11,
    // and bar 7, the second of the lower row, at 11 + 32 = 43.
    const int left = (width - row_width - 2 * kSideMargin) / 2 + kSideMargin + index % bars_per_row * cell;
    const int top = plot_height + index / bars_per_row * (bar_height + kLabelHeight);
    return {left, top, left + bar_width, top + bar_height};
  }

  int width, height;
  int rows, bars_per_row, cell, bar_width, bar_height;
  int plot_height, radius;
  TDoublePoint centre;
};

std::vector<Satellite> SatellitesOf(const IGPSSatellitesInView& view, std::string_view talker) {
  std::vector<Satellite> satellites;
  for (int i = 0; i < view.GetCount(talker); ++i) {
    // An index may yield no satellite, so the result can be shorter than the count.
    if (const auto satellite = view.GetAllSatelliteParams(i, talker)) satellites.push_back(*satellite);
  }
  return satellites;
}

bool HasSignal(const Satellite& satellite) { return satellite.base.SNR > 0; }

TColor32 ColorOf(const Satellite& satellite) {
  // Tested first, so a satellite in the fix keeps this colour even without a signal.
  if (satellite.in_fix) return kInFixColor;
  return HasSignal(satellite) ? kTrackedColor : kNoSignalColor;
}

platform::TextMask LabelOf(const Satellite& satellite) {
  if (!IsSatellitePRN(satellite.base.PRN)) return {};
  return platform::CurrentLettering().Render(std::to_string(satellite.base.PRN & 0xFF));
}

int Centred(double middle, int length) { return static_cast<int>(middle - length / 2.0); }

void DrawGrid(Canvas& canvas, const Layout& layout) {
  // A radius of 90 gives 90 / 20 = 4 circles, 22.5 apart. Below 20 there is still one, and from
  // 100 on there are five.
  const int circles = std::clamp(layout.radius / kMinCircleSpacing, 1, kCircleCount);
  for (int i = 0; i < circles; ++i) {
    const double radius = layout.radius - i * (static_cast<double>(layout.radius) / circles);
    canvas.ClosedPolyline(CirclePoints(layout.centre, radius, 100), kLineColor);
  }
  for (const TDoublePoint end : CirclePoints(layout.centre, layout.radius, 16))
    canvas.Line(layout.centre, end, kLineColor);
}

void DrawMarker(Canvas& canvas, const Layout& layout, const Satellite& satellite) {
  // The zenith is the centre and the horizon the outer circle: with a radius of 90, an elevation
  // of 30 lies 60 from the centre.
  const double distance = layout.radius * (90.0 - satellite.sky.Elevation) / 90;
  // Azimuth runs clockwise from north, but angle 0 points right, so a quarter turn is taken off.
  const double angle = (satellite.sky.Azimuth - 90) * std::numbers::pi / 180;
  const TDoublePoint at{layout.centre.X + std::cos(angle) * distance, layout.centre.Y + std::sin(angle) * distance};
  const std::vector<TDoublePoint> circle = CirclePoints(at, kMarkerRadius, 20);
  const platform::TextMask label = LabelOf(satellite);
  canvas.FillPolygon(circle, ColorOf(satellite));
  canvas.Text({Centred(at.X, label.width), Centred(at.Y, label.height)}, label, kLineColor);
  // Drawn last, to cover the soft edge of the fill.
  canvas.ClosedPolyline(circle, kLineColor);
}

void DrawBar(Canvas& canvas, TRect frame, const Satellite& satellite) {
  // One pixel in from each edge, so that the filling leaves the frame visible.
  TRect bar{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1};
  const double middle = (bar.Left + bar.Right) / 2.0;
  const platform::TextMask label = LabelOf(satellite);
  canvas.Text({Centred(middle, label.width), bar.Bottom}, label, kLineColor);
  // A satellite without a signal keeps its label and its empty frame.
  if (!HasSignal(satellite)) return;

  const uint8_t flags = satellite.base.Flags;
  const bool used_blindly =
      satellite.base.Status != 0 && (flags & GarminSatellite::kUsed) && !(flags & GarminSatellite::kHasEphemeris);
  // Grows from the bottom, with the SNR capped at 100: an inner height of 38 and an SNR of 50 fill
  // 19 pixels. The product comes first, because 50 / 100 would be 0 in integers.
  bar.Top = bar.Bottom - (bar.Bottom - bar.Top) * std::min<int>(satellite.base.SNR, 100) / 100;
  canvas.FillRect(bar, used_blindly ? kBarFrameColor : ColorOf(satellite));
  if (flags & GarminSatellite::kDifferential) {
    const platform::TextMask mark = platform::CurrentLettering().Render("D");
    canvas.Text({Centred(middle, mark.width), bar.Bottom - mark.height}, mark, kBarStripColor);
  }
}

}  // namespace

void TSatellitesInViewMapDrawSimple::Draw(TBitmap32& bitmap, const Ref<IGPSSatellitesInView>& satellites) {
  // Rounded up to a multiple of four, so that two rows share the bars evenly: 13 satellites get 16
  // bars, 8 in a row.
  if (satellites) bar_count_ = std::max(12, (satellites->GetCountForAllTalkerIDs(false) + 3) / 4 * 4);
  const Layout layout(bitmap.GetSize(), bar_count_);
  Canvas canvas(bitmap);
  std::ranges::fill(bitmap.Pixels(), kBackgroundColor);
  if (layout.radius > 0) DrawGrid(canvas, layout);
  canvas.FillRect({0, layout.plot_height, layout.width, layout.height}, kBarStripColor);
  for (int i = 0; i < bar_count_; ++i) canvas.FrameRect(layout.Bar(i), kBarFrameColor);

  std::vector<Satellite> bars;
  for (std::string talker; satellites && satellites->EnumerateTalkerID(talker);) {
    std::vector<Satellite> system = SatellitesOf(*satellites, talker);
    for (const Satellite& satellite : system) {
      if (layout.radius > 0) DrawMarker(canvas, layout, satellite);
    }
    // Puts the satellites with a signal first within their talker and otherwise keeps the order.
    std::ranges::stable_partition(system, HasSignal);
    bars.insert(bars.end(), system.begin(), system.end());
  }
  for (int i = 0; i < std::ssize(bars); ++i) DrawBar(canvas, layout.Bar(i), bars[i]);
}

}  // namespace zav
