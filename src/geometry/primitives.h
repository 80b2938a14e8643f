// Rounding, comparing, joining and intersecting the plain points and rectangles of core/point.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/point.h"

namespace zav {

// Floor and ceiling take a value within 0.005 of an integer as that integer. Nearest rounds ties to even.
enum class TPointRoundingMode : uint8_t { kNearest, kFloor, kCeil };
enum class TRectRoundingMode : uint8_t { kNearest, kOuter, kInner, kFloor };

// What does not fit 32 bits becomes the nearest value that does, and NaN becomes 0.
int32_t RoundCoordinate(double value, TPointRoundingMode mode);
TPoint PointFromDoublePoint(TDoublePoint point, TPointRoundingMode mode);
// An inner rectangle may collapse, but is never inverted.
TRect RectFromDoubleRect(const TDoubleRect& rect, TRectRoundingMode mode);
// How a rectangle's top left and bottom right corners are rounded.
std::pair<TPointRoundingMode, TPointRoundingMode> CornerRoundings(TRectRoundingMode mode);

inline constexpr TDoublePoint kEmptyPoint{std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::quiet_NaN()};

constexpr TDoublePoint DoublePoint(double x, double y) { return {x, y}; }
constexpr TDoublePoint DoublePointFromPoint(TPoint p) { return DoublePoint(p.X, p.Y); }
constexpr TDoubleRect DoubleRect(TDoublePoint top_left, TDoublePoint bottom_right) {
  return {top_left.X, top_left.Y, bottom_right.X, bottom_right.Y};
}
inline TDoubleRect DoubleRectFromRect(const TRect& rect) {
  return DoubleRect(DoublePointFromPoint(rect.TopLeft()), DoublePointFromPoint(rect.BottomRight()));
}
inline TDoublePoint RectCenter(const TRect& r) { return {r.Left / 2.0 + r.Right / 2.0, r.Top / 2.0 + r.Bottom / 2.0}; }

inline bool PointIsEmpty(TDoublePoint p) { return std::isnan(p.X) || std::isnan(p.Y); }
// All empty points are equal.
inline bool DoublePointsEqual(TDoublePoint a, TDoublePoint b) { return a == b || (PointIsEmpty(a) && PointIsEmpty(b)); }
inline bool DoubleRectsEqual(const TDoubleRect& a, const TDoubleRect& b) { return a == b; }

// In pixel orientation, with the borders included.
inline TDoubleRect UnionProjectedRects(const TDoubleRect& a, const TDoubleRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}
inline bool PixelPointInRect(TDoublePoint p, const TDoubleRect& r) {
  return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}
inline bool IsIntersectProjectedRects(const TDoubleRect& a, const TDoubleRect& b) {
  return !(a.Left > b.Right || a.Right < b.Left || a.Top > b.Bottom || a.Bottom < b.Top);
}

// In geographic orientation.
inline TDoubleRect UnionLonLatRects(const TDoubleRect& a, const TDoubleRect& b) {
  return {std::min(a.Left, b.Left), std::max(a.Top, b.Top), std::max(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}
inline bool IsLonLatRectEmpty(const TDoubleRect& r) { return r.Right <= r.Left || r.Bottom >= r.Top; }
// Nothing also for rectangles that only touch.
std::optional<TDoubleRect> IntersectLonLatRects(const TDoubleRect& a, const TDoubleRect& b);

// NaN, and any magnitude above 1e24, stand for "not known".
inline bool IsNoDataDouble(double value) { return !(std::abs(value) <= 1e24); }

// "-" for no data.
std::string DoubleToStrFixedDot(double value, int digits);
// With "," or "." as the decimal separator. A text that is no number gives 0.
double StrToDoubleAnySeparator(std::string_view text);

}  // namespace zav
