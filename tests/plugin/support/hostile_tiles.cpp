#include "plugin/support/hostile_tiles.h"

#define ZLIB_CONST
#include <zlib.h>

#include <vector>

#include "core/exception.h"
#include "host/canvas.h"

namespace zav::test {

// A full flush makes each block independent of those before it, so one block of 1 MiB is repeated.
std::string ZlibBomb() {
  constexpr uint32_t kBlocks = 1024;
  std::vector<uint8_t> zeros(1 << 20);
  std::vector<uint8_t> output(64 << 10);
  z_stream stream{};
  Assert(deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS, 9, Z_RLE) == Z_OK);
  const auto block = [&] {
    stream.next_in = zeros.data();
    stream.avail_in = zeros.size();
    stream.next_out = output.data();
    stream.avail_out = output.size();
    Assert(deflate(&stream, Z_FULL_FLUSH) == Z_OK && stream.avail_in == 0);
    return std::string(output.begin(), output.end() - stream.avail_out);
  };
  std::string bomb = block();  // With the stream's header.
  const std::string repeated = block();
  deflateEnd(&stream);
  for (uint32_t i = 1; i < kBlocks; ++i) bomb += repeated;
  // An empty last block, and the Adler-32 of the zeros, big-endian.
  const uint32_t sum = (kBlocks * zeros.size() % 65521) << 16 | 1;
  bomb += std::string("\x03\x00", 2);
  for (const int shift : {24, 16, 8, 0}) bomb += static_cast<char>(sum >> shift);
  return bomb;
}

std::string JpegClaiming(uint16_t side) {
  std::string jpeg = host::Canvas({16, 16}, 0x336699).Encode(".jpg");
  const size_t frame = jpeg.find("\xFF\xC0");
  Assert(frame != std::string::npos);
  const char big_endian[] = {static_cast<char>(side >> 8), static_cast<char>(side & 0xFF)};
  for (const size_t at : {frame + 5, frame + 7}) jpeg.replace(at, 2, big_endian, 2);
  return jpeg;
}

}  // namespace zav::test
