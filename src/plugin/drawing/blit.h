// Copies a bitmap onto a device context.
#pragma once

#include <windows.h>

#include "imaging/bitmap32_static.h"

namespace zav {

// Stretches the whole bitmap over `target`, straight from its pixels and without blending: its top-left pixel goes to
// the corner (Left, Top), whichever way the device context's axes run. The device context's state stays as it was, and
// a refusal of GDI is not reported.
void Blit(HDC dc, TRect target, const IBitmap32Static& bitmap);

}  // namespace zav
