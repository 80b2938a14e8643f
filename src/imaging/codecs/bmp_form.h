// BMP files as FreeImage's decoder takes them. It checks for the 40-byte info header alone, though the longer ones
// begin with the same fields; it leaves colour masks unapplied; and it refuses run lengths whose last row ends in an
// end-of-line code.
#pragma once

#include <optional>
#include <string>

#include "core/io/binary_data.h"
#include "imaging/bitmap32_static.h"

namespace zav {

// Where each channel lies in a pixel word of 16 or 32 bits. No alpha mask means opaque pixels.
struct BmpMasks {
  uint32_t red;
  uint32_t green;
  uint32_t blue;
  uint32_t alpha;

  TColor32 Apply(uint32_t word) const;
};

struct BmpForDecoder {
  ByteSpan bytes;
  // For pixels of bit fields, which the decoder hands on as the file's raw words.
  std::optional<BmpMasks> masks;
};

// Nothing for a header whose fields the decoder would misread. Otherwise the file itself, or a copy in `rewritten`
// with a 40-byte info header and the same pixels. Checks nothing else: the decoder does.
std::optional<BmpForDecoder> ToBmpForDecoder(ByteSpan file, std::string& rewritten);

}  // namespace zav
