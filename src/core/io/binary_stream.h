// Stream access to a buffer, without a copy.
#pragma once

#include <cstdint>
#include <span>

#include "core/exception.h"
#include "core/io/binary_data.h"

namespace zav {

class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// Serves one thread. Nil data gives an empty stream.
class TStreamReadOnlyByBinaryData {
 public:
  explicit TStreamReadOnlyByBinaryData(Ref<IBinaryData> data) : data_(std::move(data)) {}

  uint64_t Size() const { return data_ ? data_->Size() : 0; }
  uint64_t Position() const { return position_; }
  // A position past the end is allowed; reading there gives nothing.
  void Seek(uint64_t position) { position_ = position; }
  // Returns the number of bytes read.
  size_t Read(std::span<uint8_t> buffer);

  // Both raise EWriteError, unless the size stays as it is.
  void SetSize(uint64_t size) const;
  [[noreturn]] void Write(ByteSpan bytes) const;

 private:
  Ref<IBinaryData> data_;
  uint64_t position_ = 0;
};

}  // namespace zav
