// How decoders size their output. A stated size comes from stored bytes, so memory follows only what really comes out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "core/io/binary_data.h"

namespace zav {

inline size_t FirstOutputSize(uint64_t stated_size) { return std::min<uint64_t>(stated_size, 4 << 20); }

// Raises for more than a buffer may hold.
inline void ResizeOutput(std::vector<uint8_t>& output, uint64_t size) {
  if (size > INT32_MAX) throw std::bad_alloc();
  output.resize(size);
}

inline void GrowOutput(std::vector<uint8_t>& output) {
  ResizeOutput(output, std::max<uint64_t>(uint64_t{2} * output.size(), 4096));
}

// The first `size` bytes. Results are kept in caches, so much spare room is given back.
inline Ref<IBinaryData> TakeOutput(std::vector<uint8_t> output, size_t size) {
  output.resize(size);
  if (output.capacity() - size > size / 8) output.shrink_to_fit();
  return TBinaryDataByMemStream::CreateWithOwnedStream(std::move(output));
}

}  // namespace zav
