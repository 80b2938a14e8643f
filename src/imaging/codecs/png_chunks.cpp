#include "imaging/codecs/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

namespace zav {
namespace {

constexpr size_t kSignatureSize = 8;
// The length and the type before a chunk's data, and the checksum after it.
constexpr size_t kHeadSize = 8;
constexpr size_t kFrameSize = kHeadSize + 4;

uint32_t BigEndian32(ByteSpan bytes) { return uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]; }

// What the decoder makes of a chunk.
enum class Use : uint8_t { kRefusesTheFile, kDraws, kDrawsBesideGamma, kNothingDrawn };

Use UseOf(std::string_view type, uint32_t length) {
  const auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!std::ranges::all_of(type, is_letter)) return Use::kRefusesTheFile;
  // The longest that the decoder takes of each, which ignores a longer one, or refuses it as it refuses no palette.
  constexpr size_t kLongestPalette = 256 * 3;
  constexpr size_t kLongestTransparency = 256;
  constexpr char kAncillaryBit = 0x20;  // Of the first letter, which is then lower case.
  if ((type[0] & kAncillaryBit) == 0) {
    if (type == "PLTE") return length <= kLongestPalette ? Use::kDraws : Use::kNothingDrawn;
    return type == "IHDR" || type == "IDAT" || type == "IEND" ? Use::kDraws : Use::kRefusesTheFile;
  }
  if (type == "tRNS") return length <= kLongestTransparency ? Use::kDraws : Use::kNothingDrawn;
  if (type == "gAMA") return length == 4 ? Use::kDraws : Use::kNothingDrawn;
  // Each can override the gamma, or void it as invalid. Without one, the decoder's own for these is too near the
  // screen's to change a pixel.
  if (type == "cHRM") return length <= 32 ? Use::kDrawsBesideGamma : Use::kNothingDrawn;
  if (type == "sRGB") return length <= 1 ? Use::kDrawsBesideGamma : Use::kNothingDrawn;
  return type == "iCCP" ? Use::kDrawsBesideGamma : Use::kNothingDrawn;
}

std::string_view TypeAt(ByteSpan file, size_t chunk) { return AsText(file.subspan(chunk + 4, 4)); }

}  // namespace

std::optional<PngForDecoder> PngForDecoder::Of(ByteSpan file) {
  bool has_gamma = false;
  size_t chunk = kSignatureSize;
  while (chunk <= file.size() && file.size() - chunk >= kHeadSize) {
    const std::string_view type = TypeAt(file, chunk);
    if (type == "IEND") break;
    const size_t left = file.size() - chunk;
    const uint32_t length = BigEndian32(file.subspan(chunk));
    if (left < kFrameSize || length > left - kFrameSize) return std::nullopt;
    const Use use = UseOf(type, length);
    if (use == Use::kRefusesTheFile) return std::nullopt;
    has_gamma |= type == "gAMA" && use == Use::kDraws;
    chunk += kFrameSize + length;
  }
  return PngForDecoder(file, chunk, has_gamma);
}

PngForDecoder::PngForDecoder(ByteSpan file, size_t walk_end, bool has_gamma)
    : file_(file), walk_end_(walk_end), has_gamma_(has_gamma) {
  Restart();
  size_ = Move(std::numeric_limits<size_t>::max(), nullptr);
  Restart();
}

uint32_t PngForDecoder::LengthAt(size_t chunk) const { return BigEndian32(file_.subspan(chunk)); }

size_t PngForDecoder::NextAfter(size_t chunk) const { return chunk + kFrameSize + LengthAt(chunk); }

bool PngForDecoder::IsLeftOut(size_t chunk) const {
  const Use use = UseOf(TypeAt(file_, chunk), LengthAt(chunk));
  return use == Use::kNothingDrawn || (use == Use::kDrawsBesideGamma && !has_gamma_);
}

void PngForDecoder::Restart() {
  position_ = at_ = 0;
  // The first chunk goes with the signature, whatever it is: the decoder wants the header there.
  piece_end_ = walk_end_ > kSignatureSize ? NextAfter(kSignatureSize) : file_.size();
}

void PngForDecoder::Advance() {
  while (at_ < walk_end_ && IsLeftOut(at_)) at_ = NextAfter(at_);
  piece_end_ = at_ < walk_end_ ? NextAfter(at_) : file_.size();
}

size_t PngForDecoder::Move(size_t count, uint8_t* into) {
  size_t moved = 0;
  while (moved < count) {
    if (at_ == piece_end_) {
      if (at_ == file_.size()) break;
      Advance();
      continue;
    }
    const size_t step = std::min(count - moved, piece_end_ - at_);
    if (into) std::memcpy(into + moved, file_.data() + at_, step);
    at_ += step;
    moved += step;
  }
  position_ += moved;
  return moved;
}

void PngForDecoder::Seek(size_t position) {
  if (position < position_) Restart();
  Move(position - position_, nullptr);
  if (position_ < position) {
    position_ = position;
    at_ = piece_end_ = file_.size();
  }
}

}  // namespace zav
