#include "imaging/codecs/png_chunks.h"

#include <algorithm>
#include <array>

namespace zav {
namespace {

constexpr size_t kSignatureSize = 8;
// The length and the type before a chunk's data, and the checksum after it.
constexpr size_t kHeadSize = 8;
constexpr size_t kFrameSize = kHeadSize + 4;

uint32_t BigEndian32(ByteSpan bytes) { return uint32_t{bytes[0]} << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]; }

bool IsText(std::string_view type) {
  constexpr std::array<std::string_view, 3> kTexts{"tEXt", "zTXt", "iTXt"};
  return std::ranges::find(kTexts, type) != kTexts.end();
}

}  // namespace

std::optional<ByteSpan> PngForDecoder(ByteSpan file, std::string& rewritten) {
  rewritten.clear();
  size_t copied = 0;  // Of the file into `rewritten`, once a text chunk has been left out.
  size_t chunk = kSignatureSize;
  // A few bytes after the last whole chunk claim nothing, and the decoder finds them short.
  while (chunk <= file.size() && file.size() - chunk >= kHeadSize) {
    const std::string_view type = AsText(file.subspan(chunk + 4, 4));
    if (type == "IEND") break;
    const size_t left = file.size() - chunk;
    if (left < kFrameSize || BigEndian32(file.subspan(chunk)) > left - kFrameSize) return std::nullopt;
    const size_t next = chunk + kFrameSize + BigEndian32(file.subspan(chunk));
    if (IsText(type)) {
      rewritten.append(AsText(file.subspan(copied, chunk - copied)));
      copied = next;
    }
    chunk = next;
  }
  if (copied == 0) return file;
  rewritten.append(AsText(file.subspan(copied)));
  return AsBytes(rewritten);
}

}  // namespace zav
