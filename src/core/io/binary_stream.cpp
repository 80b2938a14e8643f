/*
 * Copies bytes from a shared buffer while advancing a position, and refuses changes.
 */
#include "core/io/binary_stream.h"

#include <algorithm>

namespace zav {
namespace {

constexpr char kReadOnly[] = "Read only stream";

}  // namespace

size_t TStreamReadOnlyByBinaryData::Read(std::span<uint8_t> buffer) {
  // Guards the unsigned subtraction below: with size 10 and position 12 it would wrap round to a
  // huge count.
  if (position_ >= Size()) return 0;
  const auto count = static_cast<size_t>(std::min<uint64_t>(buffer.size(), Size() - position_));
  std::copy_n(data_->Buffer() + position_, count, buffer.begin());
  position_ += count;
  return count;
}

void TStreamReadOnlyByBinaryData::SetSize(uint64_t size) const {
  if (size != Size()) throw EWriteError(kReadOnly);
}

void TStreamReadOnlyByBinaryData::Write(ByteSpan) const { throw EWriteError(kReadOnly); }

}  // namespace zav
