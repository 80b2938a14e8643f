#include "imaging/codecs/bmp_form.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace zav {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;  // The only one that the decoder takes beside the oldest, of 12 bytes.
constexpr size_t kMasksSize = 12;       // Of red, green and blue, after a 40-byte header.
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// Bytes past the end read as 0.
uint32_t LittleEndian(ByteSpan bytes, size_t offset, size_t size) {
  uint32_t value = 0;
  while (size > 0) {
    --size;
    value = value << 8 | (offset + size < bytes.size() ? bytes[offset + size] : 0);
  }
  return value;
}

void PutLittleEndian32(std::string& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

enum class Header { kAsItIs, kWindows, kOs2, kUnknown };

Header KindOf(uint32_t size) {
  switch (size) {
    case 12:
    case kInfoHeaderSize:
      return Header::kAsItIs;
    case 52:   // With the colour masks.
    case 56:   // And the alpha mask.
    case 108:  // And a colour space.
    case 124:  // And a colour profile.
      return Header::kWindows;
    case 16:  // OS/2's second, whose fields are the first ones of Windows', cut short or with more of its own.
    case 64:
      return Header::kOs2;
    default:
      return Header::kUnknown;
  }
}

uint8_t Scale(uint32_t word, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  return static_cast<uint8_t>(uint64_t{(word & mask) >> shift} * 255 / (mask >> shift));
}

// The decoder reads run lengths of 8 bits until the last row is done, and then fails unless it has met the end of the
// picture. Finds the end-of-line code that finishes the last row, whose second byte can mark that end instead.
std::optional<size_t> LastRowsEnd(ByteSpan file, size_t pixels, int64_t width, int64_t height) {
  int64_t row = 0;
  int64_t column = 0;
  for (size_t at = pixels; at <= file.size() && file.size() - at >= 2;) {
    const uint8_t first = file[at];
    const uint8_t second = file[at + 1];
    // As the decoder reads runs: it fills no further than the row's end, and counts on from what it has filled.
    const int64_t count = std::min<int64_t>(first != 0 ? first : second, width - column);
    if (first != 0) {
      if (count < 0) return std::nullopt;
      column += count;
      at += 2;
    } else if (second == 0) {
      if (++row == height) return at + 1;
      column = 0;
      at += 2;
    } else if (second == 1) {
      return std::nullopt;
    } else if (second == 2) {
      if (file.size() - at < 4) return std::nullopt;
      column += file[at + 2];
      row += file[at + 3];
      if (row >= height) return std::nullopt;
      at += 4;
    } else {
      if (count < 0) return std::nullopt;
      column += second;
      at += 2 + count + (second & 1);
    }
  }
  return std::nullopt;
}

}  // namespace

TColor32 BmpMasks::Apply(uint32_t word) const {
  return Color32(Scale(word, red), Scale(word, green), Scale(word, blue), alpha ? Scale(word, alpha) : 255);
}

std::optional<BmpForDecoder> ToBmpForDecoder(ByteSpan file, std::string& rewritten) {
  rewritten.clear();
  const uint32_t header_size = LittleEndian(file, kFileHeaderSize, 4);
  const Header kind = KindOf(header_size);
  if (header_size == 12 || kind == Header::kUnknown) return BmpForDecoder{file, std::nullopt};

  const size_t header = kFileHeaderSize;
  const uint32_t bits_per_pixel = LittleEndian(file, header + 14, 2);
  const uint32_t compression = kind == Header::kOs2 && header_size < 20 ? 0 : LittleEndian(file, header + 16, 4);
  // OS/2's own compressions have numbers that Windows gives to others.
  if (kind == Header::kOs2 && compression > kRle4) return std::nullopt;

  BmpForDecoder form{file, std::nullopt};
  const bool has_fields = compression == kBitFields && (bits_per_pixel == 16 || bits_per_pixel == 32);
  if (has_fields) {
    // After a 40-byte header; inside the longer ones, which hold the alpha mask too from 56 bytes on.
    const size_t at = header + kInfoHeaderSize;
    form.masks = BmpMasks{LittleEndian(file, at, 4), LittleEndian(file, at + 4, 4), LittleEndian(file, at + 8, 4),
                          header_size >= 56 ? LittleEndian(file, at + 12, 4) : 0};
  }

  if (kind != Header::kAsItIs) {
    const uint32_t pixels = LittleEndian(file, 10, 4);
    if (file.size() < header + header_size || pixels < header + header_size) return std::nullopt;
    // A 40-byte header is followed by the masks that the longer ones of Windows hold.
    const size_t masks_size = kind == Header::kWindows && compression == kBitFields ? kMasksSize : 0;
    rewritten.reserve(file.size());
    rewritten.append(AsText(file.first(header)));
    rewritten.append(AsText(file.subspan(header, std::min<size_t>(header_size, kInfoHeaderSize))));
    rewritten.resize(header + kInfoHeaderSize);
    PutLittleEndian32(rewritten, header, kInfoHeaderSize);
    if (masks_size > 0) rewritten.append(AsText(file.subspan(header + kInfoHeaderSize, masks_size)));
    rewritten.append(AsText(file.subspan(header + header_size)));
    PutLittleEndian32(rewritten, 10, pixels - header_size + kInfoHeaderSize + masks_size);
  }

  if (!rewritten.empty()) form.bytes = AsBytes(rewritten);
  const auto width = static_cast<int32_t>(LittleEndian(file, header + 4, 4));
  const auto height = static_cast<int32_t>(LittleEndian(file, header + 8, 4));
  if (compression == kRle8 && bits_per_pixel == 8 && height > 0) {
    if (const auto end = LastRowsEnd(form.bytes, LittleEndian(form.bytes, 10, 4), width, height)) {
      if (rewritten.empty()) rewritten.assign(AsText(file));
      rewritten[*end] = 1;
      form.bytes = AsBytes(rewritten);
    }
  }
  return form;
}

}  // namespace zav
