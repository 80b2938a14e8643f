// Tiles made to take the editor's memory or time: the bytes that the end-to-end tests and the benchmarks store.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace zav::test
