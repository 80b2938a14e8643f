// Tiles made to take the editor's memory or time: the bytes that the end-to-end tests and the benchmarks store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/point.h"

namespace zav::test {

// A zlib stream of 1 GiB of zeros in about 1 MB.
std::string ZlibBomb();
// A small JPEG whose frame claims `side` by `side` pixels.
std::string JpegClaiming(uint16_t side);
// A grey progressive JPEG of 256 x 256 pixels whose one scan of the higher frequencies comes `repeats` times.
std::string JpegRepeatingAScan(uint32_t repeats);
// A PNG of 57 bytes whose text chunk claims `length` bytes.
std::string PngWithATextClaiming(uint32_t length);
// `png` with `count` compressed text chunks after its header, each of 1 MiB unpacked.
std::string WithCompressedTexts(std::string png, int count);

inline constexpr size_t kFilledPngBytes = size_t{16} << 20;

// `bytes` packed by zlib.
std::string Zipped(std::string_view bytes, int level = 9);
// The ordinary PNG of `tile` with `before` and then a chunk of `type` after its header, which fills it to
// kFilledPngBytes: the chunk's data is `start`, then zeros.
std::string PngFilledByAChunk(TPoint tile, std::string_view type, std::string_view start, std::string_view before = "");
// Each kind of chunk that the decoder knows and that changes no pixel drawn as it starts when it is sound, with
// `profile` as the colour profile's data. The decoder takes no gamma, colour key or colour space as long as these,
// nor a palette.
std::vector<std::pair<const char*, std::string>> ChunksThatChangeNoPixel(const std::string& profile);

}  // namespace zav::test
