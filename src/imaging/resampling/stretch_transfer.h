// Drawing a static bitmap at another size.
#pragma once

#include "imaging/bitmap32.h"
#include "imaging/resampling/resampler.h"

namespace zav {

enum class TDrawMode {
  dmOpaque,       // The source replaces the target, alpha included.
  dmBlend,        // The source lies over the target, by its alpha and the master alpha.
  dmTransparent,  // As dmOpaque, but for pixels of the outer colour.
};

// What dmBlend takes the target to be.
enum class TCombineMode {
  cmBlend,  // Opaque.
  cmMerge,  // As transparent as its alpha says.
};

struct TransferMode {
  TDrawMode draw = TDrawMode::dmOpaque;
  TCombineMode combine = TCombineMode::cmMerge;
  uint8_t master_alpha = 255;
  TColor32 outer_color = 0;
};

// Draws the whole source into `destination`, as far as that lies in the target's clip rectangle. Colours are weighted
// by their alpha, so the colour of a transparent pixel never bleeds into its neighbours.
void StretchTransferStaticToBitmap32(TBitmap32& target, TRect destination, const IBitmap32Static& source,
                                     const TCustomResampler& resampler, const TransferMode& mode = {});

// The source at `size`, in a bitmap of `factory`.
Ref<IBitmap32Static> ResizeBitmap(const IBitmap32Static& source, TPoint size, const TCustomResampler& resampler,
                                  const Ref<IBitmap32StaticFactory>& factory);

}  // namespace zav
