// Copies bitmaps onto a device context.
#pragma once

#include <windows.h>

#include "imaging/bitmap32_static.h"

namespace zav {

// Stretches whole bitmaps over their targets, straight from their pixels and without blending: a bitmap's top-left
// pixel goes to the corner (Left, Top), whichever way the device context's axes run. While it lives, the device
// context's stretching mode may differ; it is left as it was found. A refusal of GDI is not reported.
class Blitter {
 public:
  explicit Blitter(HDC dc);
  ~Blitter();
  Blitter(const Blitter&) = delete;
  Blitter& operator=(const Blitter&) = delete;

  void Blit(TRect target, const IBitmap32Static& bitmap) const;

 private:
  const HDC dc_;
  const int mode_;  // The one found, to be set again.
};

// One bitmap.
inline void Blit(HDC dc, TRect target, const IBitmap32Static& bitmap) { Blitter(dc).Blit(target, bitmap); }

}  // namespace zav
