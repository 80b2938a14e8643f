#include "plugin/drawing/blit.h"

#include <cstdlib>

namespace zav {
namespace {

// The default modes combine the bits of the pixels that they drop, which turns a shrunk photograph dark.
bool CombinesBits(int mode) { return mode == BLACKONWHITE || mode == WHITEONBLACK; }

}  // namespace

Blitter::Blitter(HDC dc) : dc_(dc), mode_(GetStretchBltMode(dc)) {
  if (CombinesBits(mode_)) SetStretchBltMode(dc_, COLORONCOLOR);
}

Blitter::~Blitter() {
  if (CombinesBits(mode_)) SetStretchBltMode(dc_, mode_);
}

void Blitter::Blit(TRect target, const IBitmap32Static& bitmap) const {
  constexpr int64_t kLongestSide = 1 << 27;  // GDI's coordinates have 28 bits.
  if (std::abs(target.Width()) >= kLongestSide || std::abs(target.Height()) >= kLongestSide) return;

  const TPoint size = bitmap.GetSize();
  const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.X, -size.Y, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  StretchDIBits(dc_, target.Left, target.Top, static_cast<int>(target.Width()), static_cast<int>(target.Height()), 0, 0,
                size.X, size.Y, bitmap.GetData(), &format, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace zav
