#include "plugin/drawing/blit.h"

#include <cstdlib>

namespace zav {

void Blit(HDC dc, TRect target, const IBitmap32Static& bitmap) {
  constexpr int64_t kLongestSide = 1 << 27;  // GDI's coordinates have 28 bits.
  if (std::abs(target.Width()) >= kLongestSide || std::abs(target.Height()) >= kLongestSide) return;

  // The default modes combine the bits of the pixels that they drop, which turns a shrunk photograph dark.
  const int mode = GetStretchBltMode(dc);
  const bool combines_bits = mode == BLACKONWHITE || mode == WHITEONBLACK;
  if (combines_bits) SetStretchBltMode(dc, COLORONCOLOR);

  const TPoint size = bitmap.GetSize();
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.X, -size.Y, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  StretchDIBits(dc, target.Left, target.Top, static_cast<int>(target.Width()), static_cast<int>(target.Height()), 0, 0,
                size.X, size.Y, bitmap.GetData(), &format, DIB_RGB_COLORS, SRCCOPY);

  if (combines_bits) SetStretchBltMode(dc, mode);
}

}  // namespace zav
