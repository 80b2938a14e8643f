/*
 * Rounds real coordinates to 32-bit integers by one rule for a single number. Points apply it
 * twice, and rectangles first split their mode into one mode per corner. Apart from that, it
 * intersects geographic rectangles and turns numbers into text and back.
 */
#include "geometry/primitives.h"

#include "core/text/number_text.h"
#include "core/text/text.h"

namespace zav {

int32_t RoundCoordinate(double value, TPointRoundingMode mode) {
  constexpr double kTolerance = 0.005;
  if (std::isnan(value)) return 0;
  // A cast of an out-of-range double is undefined, so the clamp must precede the casts. It lets
  // NaN through, hence the test before it.
  value = std::clamp<double>(value, INT32_MIN, INT32_MAX);
  // 2.996 gives 3, but 2.99 gives 2.
  if (mode == TPointRoundingMode::kFloor) return static_cast<int32_t>(std::floor(value + kTolerance));
  if (mode == TPointRoundingMode::kCeil) return static_cast<int32_t>(std::ceil(value - kTolerance));
  // Ties go to even whatever rounding mode the host has set.
  return static_cast<int32_t>(value - std::remainder(value, 1.0));
}

TPoint PointFromDoublePoint(TDoublePoint point, TPointRoundingMode mode) {
  return {RoundCoordinate(point.X, mode), RoundCoordinate(point.Y, mode)};
}

std::pair<TPointRoundingMode, TPointRoundingMode> CornerRoundings(TRectRoundingMode mode) {
  using enum TPointRoundingMode;
  if (mode == TRectRoundingMode::kNearest) return {kNearest, kNearest};
  // Outer floors the first corner and ceils the second, inner does the reverse, and floor floors
  // both.
  return {mode == TRectRoundingMode::kInner ? kCeil : kFloor, mode == TRectRoundingMode::kOuter ? kCeil : kFloor};
}

TRect RectFromDoubleRect(const TDoubleRect& rect, TRectRoundingMode mode) {
  const auto [first, second] = CornerRoundings(mode);
  const TPoint a = PointFromDoublePoint(rect.TopLeft(), first);
  const TPoint b = PointFromDoublePoint(rect.BottomRight(), second);
  // From 2.3 to 2.6 the corners round to 3 and 2, so the far side is raised to 3.
  if (mode == TRectRoundingMode::kInner) return {a.X, a.Y, std::max(a.X, b.X), std::max(a.Y, b.Y)};
  return {a.X, a.Y, b.X, b.Y};
}

std::optional<TDoubleRect> IntersectLonLatRects(const TDoubleRect& a, const TDoubleRect& b) {
  // Latitude grows upwards, so the overlap has the lower top and the higher bottom.
  const TDoubleRect overlap{std::max(a.Left, b.Left), std::min(a.Top, b.Top), std::min(a.Right, b.Right),
                            std::max(a.Bottom, b.Bottom)};
  return IsLonLatRectEmpty(overlap) ? std::nullopt : std::optional(overlap);
}

std::string DoubleToStrFixedDot(double value, int digits) {
  return IsNoDataDouble(value) ? "-" : DoubleToStrFixed(value, digits);
}

double StrToDoubleAnySeparator(std::string_view text) {
  return TryStrToDoubleDot(ReplaceAll(text, ",", ".")).value_or(0);
}

}  // namespace zav
