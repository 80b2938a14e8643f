// A look at the header of an image before its decoder runs, which would take memory for whatever size is claimed.
#pragma once

#include "core/io/binary_data.h"

namespace zav {

// Each takes the bytes of a file of its format, and answers whether they are enough for the pixels that they claim,
// and whether those stay within the decoders' ceiling (archive/decoded_size.h) once they have 32 bits each.
// The one for GIF also refuses a code width that its decoder cannot take.
bool HasRoomForPngPixels(ByteSpan file);
bool HasRoomForGifPixels(ByteSpan file);
bool HasRoomForBmpPixels(ByteSpan file);
// A JPEG's frame is found by its own library, which takes no memory for the size that it reads there.
bool HasRoomForJpegPixels(uint32_t width, uint32_t height, ByteSpan file);

}  // namespace zav
