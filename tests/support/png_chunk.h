// The pieces of a PNG file that tests put together by hand.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/io/binary_data.h"

namespace zav::test {

inline std::string BigEndian32(uint32_t value) {
  std::string bytes;
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(value >> shift);
  return bytes;
}

// With its length and checksum.
inline std::string PngChunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type).append(data);
  return BigEndian32(data.size()) + typed + BigEndian32(crc32_z(0, AsBytes(typed).data(), typed.size()));
}

}  // namespace zav::test
