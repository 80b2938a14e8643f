/*
 * Reduces every shape to a coverage function that tells how much of a pixel it fills, which Paint
 * runs over a rectangle to blend the colour in. Lines and polygons derive coverage from the
 * distance between the pixel's centre and their sides, while text takes it from a ready mask. A
 * shape blends with whatever is on the bitmap already, so the order of calls shows in the picture.
 */
#include "gps/sky_plot/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zav {
namespace {

// The pixels that a shape through these points can touch.
TRect PixelsAround(std::span<const TDoublePoint> points) {
  // Needs at least one point. Right and bottom are exclusive, and there is room for soft edges: x
  // from 10.4 to 20.6 gives columns 9 to 21.
  const auto [left, right] = std::ranges::minmax(points, {}, &TDoublePoint::X);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &TDoublePoint::Y);
  return {static_cast<int>(left.X) - 1, static_cast<int>(top.Y) - 1, static_cast<int>(right.X) + 2,
          static_cast<int>(bottom.Y) + 2};
}

double DistanceToSegment(TDoublePoint point, TDoublePoint from, TDoublePoint to) {
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double length2 = dx * dx + dy * dy;
  // Where the nearest point lies, from 0 at one end to 1 at the other. A segment of no length is
  // measured from its single point, which avoids a division by zero.
  const double along =
      length2 > 0 ? std::clamp(((point.X - from.X) * dx + (point.Y - from.Y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(from.X + along * dx - point.X, from.Y + along * dy - point.Y);
}

double DistanceToOutline(TDoublePoint point, std::span<const TDoublePoint> ring) {
  // Starts with the side that closes the ring, so the ring must not be empty.
  double distance = DistanceToSegment(point, ring.back(), ring.front());
  for (size_t i = 1; i < ring.size(); ++i)
    distance = std::min(distance, DistanceToSegment(point, ring[i - 1], ring[i]));
  return distance;
}

bool IsInside(TDoublePoint point, std::span<const TDoublePoint> ring) {
  bool inside = false;
  TDoublePoint from = ring.back();
  for (const TDoublePoint to : ring) {
    // Counts the sides that a ray to the right crosses. Where the outline passes through the ray
    // at a corner, only one of the two sides counts. A horizontal side never does, so the divisor
    // below is not zero.
    const bool crosses = (from.Y > point.Y) != (to.Y > point.Y);
    if (crosses && point.X < from.X + (point.Y - from.Y) / (to.Y - from.Y) * (to.X - from.X)) inside = !inside;
    from = to;
  }
  return inside;
}

TColor32 Mix(TColor32 below, TColor32 above, double share) {
  const auto channel = [&](auto component) {
    // A channel of 255 under one of 0, with a share of 0.25, gives 191.25 and is stored as 191.
    return static_cast<uint32_t>(std::lround(std::lerp(component(below), component(above), share)));
  };
  return Color32(channel(RedComponent), channel(GreenComponent), channel(BlueComponent));
}

}  // namespace

std::vector<TDoublePoint> CirclePoints(TDoublePoint centre, double radius, int count) {
  std::vector<TDoublePoint> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    // On a bitmap y grows downwards, so a growing angle runs clockwise. The first point is not
    // repeated at the end, as ClosedPolyline and FillPolygon close the ring themselves.
    const double angle = 2 * std::numbers::pi * i / count;
    points.push_back({centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)});
  }
  return points;
}

template <class Coverage>
void Canvas::Paint(TRect rect, TColor32 color, Coverage coverage) {
  const TRect clip = bitmap_.GetClipRect();
  for (int y = std::max(rect.Top, clip.Top); y < std::min(rect.Bottom, clip.Bottom); ++y) {
    const std::span<TColor32> row = bitmap_.Row(y);
    for (int x = std::max(rect.Left, clip.Left); x < std::min(rect.Right, clip.Right); ++x) {
      const double share = coverage(TDoublePoint{static_cast<double>(x), static_cast<double>(y)});
      // Shares beyond 0 and 1 are cut off here, so the coverage functions need no clamping.
      if (share > 0) row[x] = share >= 1 ? color : Mix(row[x], color, share);
    }
  }
}

void Canvas::FillRect(TRect rect, TColor32 color) {
  Paint(rect, color, [](TDoublePoint) { return 1; });
}

void Canvas::FrameRect(TRect rect, TColor32 color) {
  Paint(rect, color, [rect](TDoublePoint pixel) {
    return pixel.X == rect.Left || pixel.X == rect.Right - 1 || pixel.Y == rect.Top || pixel.Y == rect.Bottom - 1;
  });
}

void Canvas::Line(TDoublePoint from, TDoublePoint to, TColor32 color) {
  const TDoublePoint ends[] = {from, to};
  // A line right on a column covers it fully, and one midway between two columns covers each by
  // 0.5.
  Paint(PixelsAround(ends), color, [&](TDoublePoint pixel) { return 1 - DistanceToSegment(pixel, from, to); });
}

// A pixel near a joint is painted with the nearer side only, or the joints would show as dark spots.
void Canvas::ClosedPolyline(std::span<const TDoublePoint> points, TColor32 color) {
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    const auto distance = [&](TDoublePoint pixel, size_t side) {
      return DistanceToSegment(pixel, points[side % count], points[(side + 1) % count]);
    };
    const TDoublePoint ends[] = {points[i], points[(i + 1) % count]};
    Paint(PixelsAround(ends), color, [&](TDoublePoint pixel) {
      const double own = distance(pixel, i);
      // A pixel equally near to two neighbouring sides goes to the earlier one, and is painted
      // once. Adding count - 1 steps back one side without going below zero.
      return own < distance(pixel, i + count - 1) && own <= distance(pixel, i + 1) ? 1 - own : 0;
    });
  }
}

void Canvas::FillPolygon(std::span<const TDoublePoint> points, TColor32 color) {
  Paint(PixelsAround(points), color, [&](TDoublePoint pixel) {
    // The distance counts as negative outside. An outline through the pixel's centre gives 0.5,
    // and one half a pixel away gives 1 inside and 0 outside.
    return 0.5 + DistanceToOutline(pixel, points) * (IsInside(pixel, points) ? 1 : -1);
  });
}

void Canvas::Text(TPoint top_left, const platform::TextMask& text, TColor32 color) {
  const auto [left, top] = top_left;
  Paint({left, top, left + text.width, top + text.height}, color, [&](TDoublePoint pixel) {
    // One byte for each pixel, row after row: with a width of 10, the pixel 3 to the right and 2
    // down is byte 23.
    return text.coverage[static_cast<size_t>((pixel.Y - top_left.Y) * text.width + (pixel.X - top_left.X))] / 255.0;
  });
}

}  // namespace zav
