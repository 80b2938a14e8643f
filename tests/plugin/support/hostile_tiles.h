// Tiles made to take the editor's memory or time: the bytes that the end-to-end tests and the benchmarks store.
#pragma once

#include <cstdint>
#include <string>

namespace zav::test {

// A zlib stream of 1 GiB of zeros in about 1 MB.
std::string ZlibBomb();
// A small JPEG whose frame claims `side` by `side` pixels.
std::string JpegClaiming(uint16_t side);

}  // namespace zav::test
