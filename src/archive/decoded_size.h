// How decoders size their output. A stated size comes from stored bytes, so memory follows only what really comes out,
// and never more than one ceiling, whatever the bytes claim or unpack to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "core/io/binary_data.h"

namespace zav {

// The most bytes that one tile, package entry or other decoded buffer may have: far above any real one, and small
// enough that a few at once leave a 32-bit process room. More is refused as too large, and finding out costs no more
// than decoding this much.
inline constexpr uint64_t kMaxDecodedSize = uint64_t{16} << 20;

// The most bytes that a packed vector file being imported may unpack to: a GPX track of many days or a KML of a large
// area. Reading it costs about four times as much again, and only while the import runs.
inline constexpr uint64_t kMaxImportedSize = uint64_t{64} << 20;

inline bool FitsDecodedSize(uint64_t size, uint64_t most = kMaxDecodedSize) { return size <= most; }

// Why more than `most` bytes were refused; the input may well be sound.
inline std::string TooLargeReason(uint64_t most) {
  return "it is too large, more than " + std::to_string(most >> 20) + " MiB unpacked";
}

inline size_t FirstOutputSize(uint64_t stated_size) { return std::min<uint64_t>(stated_size, 4 << 20); }

// Raises for more than a buffer may hold.
inline void ResizeOutput(std::vector<uint8_t>& output, uint64_t size) {
  if (size > INT32_MAX) throw std::bad_alloc();
  output.resize(size);
}

// Doubles `output`, but not past the ceiling. False when it is there already.
[[nodiscard]] inline bool GrowOutput(std::vector<uint8_t>& output, uint64_t most = kMaxDecodedSize) {
  if (!FitsDecodedSize(output.size() + 1, most)) return false;
  output.resize(std::clamp<uint64_t>(uint64_t{2} * output.size(), 4096, most));
  return true;
}

// The first `size` bytes. Results are kept in caches, so much spare room is given back.
inline Ref<IBinaryData> TakeOutput(std::vector<uint8_t> output, size_t size) {
  output.resize(size);
  if (output.capacity() - size > size / 8) output.shrink_to_fit();
  return TBinaryDataByMemStream::CreateWithOwnedStream(std::move(output));
}

}  // namespace zav
