// Plain points and rectangles. What is computed with them lives in geometry/.
#pragma once

#include <cstdint>

namespace zav {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  bool operator==(const TPoint&) const = default;
};

// Right and Bottom are exclusive.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  // 64 bits, since the sides of a rectangle can be further apart than 32 hold.
  int64_t Width() const { return int64_t{Right} - Left; }
  int64_t Height() const { return int64_t{Bottom} - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  bool operator==(const TRect&) const = default;
};

// In geographic space X is the longitude and Y the latitude. A point with a NaN coordinate is empty.
struct TDoublePoint {
  double X = 0;
  double Y = 0;

  bool operator==(const TDoublePoint&) const = default;
};

// A geographic rectangle has its larger latitude as Top; every other kind has its smaller vertical value there.
struct TDoubleRect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  TDoublePoint TopLeft() const { return {Left, Top}; }
  TDoublePoint BottomRight() const { return {Right, Bottom}; }
  bool operator==(const TDoubleRect&) const = default;
};

// A level of the tile pyramid, 0 to 23.
using Zoom = uint8_t;

}  // namespace zav
