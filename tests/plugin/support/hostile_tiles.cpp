#include "plugin/support/hostile_tiles.h"

#define ZLIB_CONST
#include <zlib.h>

#include <vector>

#include "core/exception.h"
#include "core/io/binary_data.h"
#include "host/canvas.h"
#include "plugin/support/installation.h"
#include "support/png_chunk.h"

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

std::string JpegRepeatingAScan(uint32_t repeats) {
  using namespace std::string_literals;
  std::string jpeg = "\xFF\xD8"s;
  const auto segment = [&](char marker, const std::string& body) {
    jpeg += "\xFF"s + marker + static_cast<char>((body.size() + 2) >> 8) + static_cast<char>(body.size() + 2) + body;
  };
  segment('\xDB', "\0"s + std::string(64, '\1'));
  segment('\xC2', "\x08\x01\x00\x01\x00\x01\x01\x11\x00"s);  // 8 bits, 256 x 256, one component.
  // One code of one bit in each table: for no change of a block's mean, and for a run of 2^10 blocks that end at once.
  segment('\xC4', "\x00\x01"s + std::string(15, '\0') + "\x00"s);
  segment('\xC4', "\x10\x01"s + std::string(15, '\0') + "\xA0"s);
  segment('\xDA', "\x01\x01\x00\x00\x00\x00"s);
  jpeg += std::string(32 * 32 / 8, '\0');  // A bit for each of the 32 x 32 blocks.
  for (uint32_t i = 0; i < repeats; ++i) {
    segment('\xDA', "\x01\x01\x00\x01\x3F\x00"s);
    jpeg += "\x00\x1F"s;  // The code and the run's ten more bits, all 0, then ones to the byte's end.
  }
  return jpeg + "\xFF\xD9"s;
}

std::string PngWithATextClaiming(uint32_t length) {
  using namespace std::string_literals;
  const std::string header = PngChunk("IHDR", "\0\0\1\0\0\0\1\0\x08\x02\0\0\0"s);  // 256 x 256 RGB.
  return "\x89PNG\r\n\x1A\n"s + header + BigEndian32(length) + "tEXtComment\0One tile"s;
}

std::string WithCompressedTexts(std::string png, int count) {
  const std::vector<char> text(1 << 20, 'a');
  std::vector<Bytef> packed(compressBound(text.size()));
  uLongf size = packed.size();
  Assert(compress(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()) == Z_OK);
  const std::string chunk =
      PngChunk("zTXt", std::string("Comment\0\0", 9) + std::string(reinterpret_cast<const char*>(packed.data()), size));
  std::string chunks;
  for (int i = 0; i < count; ++i) chunks += chunk;
  return png.insert(8 + 25, chunks);
}

std::string Zipped(std::string_view bytes, int level) {
  std::vector<Bytef> zipped(compressBound(bytes.size()));
  uLongf size = zipped.size();
  Assert(compress2(zipped.data(), &size, AsBytes(bytes).data(), bytes.size(), level) == Z_OK);
  return std::string(reinterpret_cast<const char*>(zipped.data()), size);
}

std::string PngFilledByAChunk(TPoint tile, std::string_view type, std::string_view start, std::string_view before) {
  std::string png = EncodeTile(tile, ".png");
  const size_t size = kFilledPngBytes - png.size() - before.size() - 12;
  return png.insert(8 + 25, std::string(before) + PngChunk(type, std::string(start).append(size - start.size(), '\0')));
}

std::vector<std::pair<const char*, std::string>> ChunksThatChangeNoPixel(const std::string& profile) {
  using namespace std::string_literals;
  return {
      {"tEXt", "Comment\0"s},
      {"zTXt", "Comment\0\0"s + Zipped(std::string(1 << 20, 'a'))},
      {"iTXt", "Comment\0\0\0\0\0"s},
      {"sPLT", "Palette\0\x08"s},
      {"eXIf", "MM\0*"s},
      {"iCCP", profile},
      {"pCAL", "Calibration\0"s},
      {"sCAL",
       "\x01"
       "1\0"
       "1"s},
      {"hIST", ""},
      {"bKGD", ""},
      {"pHYs", ""},
      {"oFFs", ""},
      {"sBIT", ""},
      {"tIME", ""},
      {"sTER", ""},
      {"gAMA", ""},
      {"tRNS", ""},
      {"cHRM", ""},
      {"sRGB", ""},
      {"PLTE", ""},
  };
}

}  // namespace zav::test
