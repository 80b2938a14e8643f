/*
 * Holds the range checks behind the conversions and the Check members that repair values instead
 * of raising. A conversion passes its input through a Valid function or RectOfTile before it
 * scales or projects. A Check member clamps the zoom first, because the size of the grid depends
 * on it, and then the coordinates. Limits of longitude and latitude come from world_, which the
 * projection itself supplies after construction.
 */
#include "geometry/coord_converter.h"

#include "core/exception.h"
#include "core/text/format.h"
#include "core/text/number_text.h"
#include "core/text/text.h"
#include "platform/regional.h"

namespace zav {
namespace {

// A tile is 2^8 pixels wide, so a pixel of zoom 16 covers the same ground as a tile of zoom 24.
constexpr Zoom kZoomsPerTile = 8;

// The message of each bound gets the axis and the bound.
void RequireWithin(TDoublePoint p, double low, double high, const char* below, const char* above) {
  for (const auto& [axis, value] : {std::pair("X", p.X), std::pair("Y", p.Y)}) {
    // Written as a negation so that NaN, which fails every comparison, is refused here as too low.
    if (!(value >= low)) FailAssertion(Format(below, axis));
    if (value > high) FailAssertion(Format(above, axis, high));
  }
}

// The bound is appended to the message, with the decimal separator of the user's region.
[[noreturn]] void FailLonLat(const char* message, double bound) {
  FailAssertion(message + ReplaceAll(DoubleToStrDot(bound), ".", platform::DecimalSeparator()));
}

constexpr char kTileBelowZero[] = "Координата %s тайла не может быть меньше нуля";

// Both ends are in range. NaN fails the first test and is not above `high`, so it becomes `low`.
template <class T>
bool Clamp(T& value, T low, T high) {
  if (value >= low && value <= high) return true;
  value = value > high ? high : low;
  return false;
}

// The braced list evaluates all four calls before the minimum is taken, so every edge is clamped;
// joining them with && would stop at the first bad one. The result is true only if all four were
// in range.
template <class Rect, class T>
bool ClampRect(Rect& r, T high) {
  return std::ranges::min(
      {Clamp(r.Left, T{}, high), Clamp(r.Top, T{}, high), Clamp(r.Right, T{}, high), Clamp(r.Bottom, T{}, high)});
}

enum class FarEdge { kAdmitted, kRefused };

// Wraps X if asked, then clamps both axes; Y is never wrapped. With size 256, X = 300 becomes 44
// and -1 becomes 255. A wrapped X counts as changed, so the answer is false.
bool ClampPos(TPoint& p, int32_t size, FarEdge edge, bool cycle) {
  // The pixel count of zoom 23 is already one short.
  const int32_t last = edge == FarEdge::kRefused && size != INT32_MAX ? size - 1 : size;
  const TPoint given = p;
  if (cycle && (p.X < 0 || p.X > last)) {
    p.X %= size;
    // The remainder of a negative X is negative or zero. For -256 of 256 it is 0: that becomes 256
    // where the far edge is admitted and stays 0 where it is refused.
    if (p.X < 0 || (given.X < 0 && edge == FarEdge::kAdmitted)) p.X += size;
  }
  Clamp(p.X, 0, last);
  Clamp(p.Y, 0, last);
  return p == given;
}

// The answer is settled before anything changes. Comparing afterwards, as the integer version
// does, would be wrong for a refused far edge, which clamping leaves at `size`. An infinite X with
// `cycle` turns into NaN in fmod and so ends at 0.
bool ClampPos(TDoublePoint& p, double size, FarEdge edge, bool cycle) {
  const auto inside = [&](double v) { return v >= 0 && (edge == FarEdge::kAdmitted ? v <= size : v < size); };
  const bool was_inside = inside(p.X) && inside(p.Y);
  if (cycle && !inside(p.X)) {
    const bool negative = p.X < 0;
    p.X = std::fmod(p.X, size);
    if (p.X < 0 || (negative && edge == FarEdge::kAdmitted)) p.X += size;
  }
  Clamp(p.X, 0.0, size);
  Clamp(p.Y, 0.0, size);
  return was_inside;
}

// The sum is made in 64 bits, as a pixel of 2^31 - 1 plus a bias would overflow 32. Division
// truncates, which is rounding down only because callers have refused negative pixels.
int32_t PixelToTile(int32_t pixel, int bias) { return static_cast<int32_t>((int64_t{pixel} + bias) / kTileSide); }

}  // namespace

// world_ is not set here, since a base constructor cannot reach the derived projection;
// AfterConstruction fills it, and longitudes and latitudes can be checked only from then on.
TCoordConverterBasic::TCoordConverterBasic(Ref<IDatum> datum, int32_t epsg, TCellSizeUnits units)
    : datum_(std::move(datum)), epsg_(epsg), units_(units) {
  Assert(datum_);
}

// The zoom is tested before the shift. Returning a double lets Pixels reach 2^31 at zoom 23, which
// a 32-bit integer cannot hold.
double TCoordConverterBasic::Tiles(Zoom zoom) {
  if (zoom > kMaxZoom) FailAssertion(Format("Слишком большой зум %d", zoom));
  return 1 << zoom;
}

// The far edge is allowed, so that a rectangle can end there: zoom 0 takes 0 to 256. A bad zoom
// raises before the coordinate is looked at.
TDoublePoint TCoordConverterBasic::ValidPixel(TDoublePoint p, Zoom zoom) {
  RequireWithin(p, 0, Pixels(zoom), "Координата %s пиксела не может быть меньше нуля",
                "Координата %s пиксела на этом зуме не может быть больше %g");
  return p;
}

TDoublePoint TCoordConverterBasic::ValidTile(TDoublePoint p, Zoom zoom) {
  RequireWithin(p, 0, Tiles(zoom), kTileBelowZero, "Координата %s тайла на этом зуме не может быть больше %g");
  return p;
}

// Checks the far corner, not the tile: at zoom 1 tile 1 has its corner at 2 and passes, while tile
// 2 has it at 3 and fails. Adding 1.0 works in doubles and cannot overflow.
TDoubleRect TCoordConverterBasic::RectOfTile(TPoint p, Zoom zoom) {
  const TDoublePoint far_corner{p.X + 1.0, p.Y + 1.0};
  RequireWithin(far_corner, 1, Tiles(zoom), kTileBelowZero,
                "Координата %s тайла на этом зуме не может быть больше или равной %g");
  return DoubleRect(DoublePointFromPoint(p), far_corner);
}

TDoublePoint TCoordConverterBasic::ValidRelative(TDoublePoint p) {
  RequireWithin(p, 0, 1, "Относительная координата %s не может быть меньше нуля",
                "Относительная координата %s не может быть больше единицы");
  return p;
}

// Latitude grows northwards, so Bottom is the lower limit and Top the upper one.
TDoublePoint TCoordConverterBasic::ValidLonLat(TDoublePoint p) const {
  if (!(p.X >= world_.Left)) FailLonLat("Долгота не может быть меньше чем ", world_.Left);
  if (p.X > world_.Right) FailLonLat("Долгота не может быть больше чем ", world_.Right);
  if (!(p.Y >= world_.Bottom)) FailLonLat("Широта не может быть меньше чем ", world_.Bottom);
  if (p.Y > world_.Top) FailLonLat("Широта не может быть больше чем ", world_.Top);
  return p;
}

TPoint TCoordConverterBasic::PixelPos2TilePos(TPoint p, Zoom zoom, TPointRoundingMode mode) const {
  ValidPixel(p, zoom);
  // Bias 127 leaves pixel 128 in tile 0 and moves 129 to tile 1. Bias 255 moves pixel 1 to tile 1
  // but keeps 256 there; it also takes the shortened edge 2^31 - 1 of zoom 23 to the full 2^23
  // tiles.
  const int bias = mode == TPointRoundingMode::kNearest ? 127 : mode == TPointRoundingMode::kCeil ? 255 : 0;
  return {PixelToTile(p.X, bias), PixelToTile(p.Y, bias)};
}

// Rounds outwards, with right and bottom exclusive: pixels 10 to 257 give tiles 0 to 2, that is
// tiles 0 and 1.
TRect TCoordConverterBasic::PixelRect2TileRect(const TRect& r, Zoom zoom) const {
  const TPoint first = PixelPos2TilePos(r.TopLeft(), zoom, TPointRoundingMode::kFloor);
  const TPoint end = PixelPos2TilePos(r.BottomRight(), zoom, TPointRoundingMode::kCeil);
  return {first.X, first.Y, end.X, end.Y};
}

TDoublePoint TCoordConverterBasic::LonLat2Relative(TDoublePoint p) const {
  TDoublePoint relative = LonLat2RelativeInternal(ValidLonLat(p));
  // Rounding can put the world's own edge a hair outside.
  CheckRelativePos(relative);
  return relative;
}

// Relative Y grows southwards, against latitude, so the northern corner gives the top and the
// southern one the bottom.
TDoubleRect TCoordConverterBasic::LonLatRect2RelativeRect(const TDoubleRect& r) const {
  const TDoublePoint south_west = LonLat2Relative({r.Left, r.Bottom});
  const TDoublePoint north_east = LonLat2Relative({r.Right, r.Top});
  return {south_west.X, north_east.Y, north_east.X, south_west.Y};
}

// Zooms 24 to 31 are read as pixels of zooms 16 to 23. From 32 on, the reduced zoom is still above
// 23 and raises.
TDoublePoint TCoordConverterBasic::Pos2LonLat(TPoint p, Zoom zoom) const {
  return zoom > kMaxZoom ? PixelPos2LonLat(p, zoom - kZoomsPerTile) : TilePos2LonLat(p, zoom);
}

// Rounding down gives the tile or pixel that contains the point; the world's eastern and southern
// edges give the grid size itself, one past the last index.
TPoint TCoordConverterBasic::LonLat2Pos(TDoublePoint p, Zoom zoom) const {
  return PointFromDoublePoint(
      zoom > kMaxZoom ? LonLat2PixelPosFloat(p, zoom - kZoomsPerTile) : LonLat2TilePosFloat(p, zoom),
      TPointRoundingMode::kFloor);
}

bool TCoordConverterBasic::CheckZoom(Zoom& zoom) const { return Clamp(zoom, Zoom{0}, kMaxZoom); }

// CheckZoom has to run first, as TilesAtZoom raises above 23. ClampPos stands left of && so that
// the position is repaired even when the zoom was bad; the other checks with a zoom keep this
// order too.
bool TCoordConverterBasic::CheckTilePos(TPoint& p, Zoom& zoom, bool cycle) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampPos(p, TilesAtZoom(zoom), FarEdge::kAdmitted, cycle) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckTilePosStrict(TPoint& p, Zoom& zoom, bool cycle) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampPos(p, TilesAtZoom(zoom), FarEdge::kRefused, cycle) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckTileRect(TRect& r, Zoom& zoom) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampRect(r, TilesAtZoom(zoom)) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckPixelPos(TPoint& p, Zoom& zoom, bool cycle) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampPos(p, PixelsAtZoom(zoom), FarEdge::kAdmitted, cycle) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckPixelPosStrict(TPoint& p, Zoom& zoom, bool cycle) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampPos(p, PixelsAtZoom(zoom), FarEdge::kRefused, cycle) && zoom_was_valid;
}

// Works with the exact size, so at zoom 23 the far edge is 2^31 here and not one less as in the
// integer checks.
bool TCoordConverterBasic::CheckPixelPosFloat(TDoublePoint& p, Zoom& zoom, bool cycle) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampPos(p, Pixels(zoom), FarEdge::kAdmitted, cycle) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckPixelPosFloatStrict(TDoublePoint& p, Zoom& zoom, bool cycle) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampPos(p, Pixels(zoom), FarEdge::kRefused, cycle) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckPixelRect(TRect& r, Zoom& zoom) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampRect(r, PixelsAtZoom(zoom)) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckPixelRectFloat(TDoubleRect& r, Zoom& zoom) const {
  const bool zoom_was_valid = CheckZoom(zoom);
  return ClampRect(r, Pixels(zoom)) && zoom_was_valid;
}

bool TCoordConverterBasic::CheckRelativePos(TDoublePoint& p) const {
  return ClampPos(p, 1.0, FarEdge::kAdmitted, false);
}
bool TCoordConverterBasic::CheckRelativeRect(TDoubleRect& r) const { return ClampRect(r, 1.0); }

// Longitude is clamped to the edge and not wrapped. The braced list makes sure that latitude is
// handled even if longitude was bad.
bool TCoordConverterBasic::CheckLonLatPos(TDoublePoint& p) const {
  return std::ranges::min({Clamp(p.X, world_.Left, world_.Right), Clamp(p.Y, world_.Bottom, world_.Top)});
}

// Works on copies of two corners and writes them back, so a rectangle with swapped edges stays
// swapped.
bool TCoordConverterBasic::CheckLonLatRect(TDoubleRect& r) const {
  TDoublePoint first = r.TopLeft();
  TDoublePoint second = r.BottomRight();
  const bool was_valid = std::ranges::min({CheckLonLatPos(first), CheckLonLatPos(second)});
  r = DoubleRect(first, second);
  return was_valid;
}

}  // namespace zav
