// The few anti-aliased shapes that the sky plot is made of, drawn in opaque colours onto an opaque bitmap and clipped
// to it. Pixel (x, y) has its centre at the point (x, y).
#pragma once

#include <span>
#include <vector>

#include "imaging/bitmap32.h"
#include "platform/lettering.h"

namespace zav {

// Clockwise from the point to the right of the centre.
std::vector<TDoublePoint> CirclePoints(TDoublePoint centre, double radius, int count);

class Canvas {
 public:
  explicit Canvas(TBitmap32& bitmap) : bitmap_(bitmap) {}

  void FillRect(TRect rect, TColor32 color);
  void FrameRect(TRect rect, TColor32 color);
  // Lines are one pixel wide.
  void Line(TDoublePoint from, TDoublePoint to, TColor32 color);
  void ClosedPolyline(std::span<const TDoublePoint> points, TColor32 color);
  // By the even-odd rule. Meant for small shapes.
  void FillPolygon(std::span<const TDoublePoint> points, TColor32 color);
  void Text(TPoint top_left, const platform::TextMask& text, TColor32 color);

 private:
  template <class Coverage>
  void Paint(TRect rect, TColor32 color, Coverage coverage);

  TBitmap32& bitmap_;
};

}  // namespace zav
