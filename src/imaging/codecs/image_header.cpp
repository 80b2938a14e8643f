#include "imaging/codecs/image_header.h"

#include <cstdlib>

#include "archive/decoded_size.h"
#include "imaging/bitmap32_static.h"

namespace zav {
namespace {

// Bytes past the end read as 0.
uint8_t At(ByteSpan file, size_t offset) { return offset < file.size() ? file[offset] : 0; }

uint32_t LittleEndian(ByteSpan file, size_t offset, size_t size) {
  uint32_t value = 0;
  while (size > 0) value = value << 8 | At(file, offset + --size);
  return value;
}

uint32_t BigEndian32(ByteSpan file, size_t offset) { return __builtin_bswap32(LittleEndian(file, offset, 4)); }

// Each side has 32 bits at most, so no product overflows.
bool CanBePacked(uint64_t width, uint64_t height, ByteSpan file) {
  // Deflate's best ratio at one bit a pixel. The other compressions stay below it: JPEG's Huffman codes spend a bit at
  // least on each block, which covers 32 by 32 pixels at most, and its arithmetic coding does better only on blanks.
  constexpr uint64_t kMaxPixelsPerByte = uint64_t{1032} * 8;
  constexpr uint64_t kMaxPixels = kMaxDecodedSize / sizeof(TColor32);
  return width > 0 && height > 0 && width * height <= kMaxPixelsPerByte * file.size() && width * height <= kMaxPixels;
}

}  // namespace

bool HasRoomForJpegPixels(uint32_t width, uint32_t height, ByteSpan file) { return CanBePacked(width, height, file); }

bool HasRoomForPngPixels(ByteSpan file) { return CanBePacked(BigEndian32(file, 16), BigEndian32(file, 20), file); }

bool HasRoomForGifPixels(ByteSpan file) {
  constexpr uint8_t kHasPalette = 0x80;
  const auto palette_size = [](uint8_t flags) { return flags & kHasPalette ? 6U << (flags & 7) : 0; };
  size_t offset = 13 + palette_size(At(file, 10));
  // Extensions, each a label and a chain of blocks, come before the first picture.
  for (; At(file, offset) == '!'; ++offset) {
    for (offset += 2; At(file, offset) != 0;) offset += At(file, offset) + 1;
  }
  // The decoder's table holds codes of up to 12 bits, and overruns it when the first of them is already wider.
  constexpr uint8_t kMaxFirstCodeBits = 11;
  return At(file, offset) == ',' &&
         CanBePacked(LittleEndian(file, offset + 5, 2), LittleEndian(file, offset + 7, 2), file) &&
         At(file, offset + 10 + palette_size(At(file, offset + 9))) <= kMaxFirstCodeBits;
}

bool HasRoomForBmpPixels(ByteSpan file) {
  constexpr uint32_t kOldHeaderSize = 12;
  const bool is_old = LittleEndian(file, 14, 4) == kOldHeaderSize;
  const size_t side_size = is_old ? 2 : 4;
  // A negative height means rows from the top down.
  const auto side = [&](size_t offset) -> uint64_t {
    return std::abs(int64_t{static_cast<int32_t>(LittleEndian(file, offset, side_size))});
  };
  const uint64_t width = side(18);
  const uint64_t height = side(18 + side_size);
  if (!CanBePacked(width, height, file)) return false;

  const uint32_t compression = is_old ? 0 : LittleEndian(file, 30, 4);
  if (compression == 1 || compression == 2) return true;  // Run lengths, whose decoder notices an early end.
  const uint64_t row_size = (width * LittleEndian(file, 20 + 2 * side_size, 2) + 31) / 32 * 4;
  return LittleEndian(file, 10, 4) + row_size * height <= file.size();
}

}  // namespace zav
