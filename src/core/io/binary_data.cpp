/*
 * Sets up immutable buffers over an array, a vector or a file mapping. Each constructor first
 * stores the owner of the memory in a member and then passes a view of it to SetBytes, which
 * checks the size. The base keeps only that view, so the owner must not move or change its bytes
 * afterwards.
 */
#include "core/io/binary_data.h"

#include <algorithm>

#include "core/exception.h"
#include "core/io/files.h"

namespace zav {
namespace {

void CheckSize(uint64_t size) {
  // INT32_MAX itself, 2147483647, still passes; anything larger would not fit the result of
  // Size().
  if (size > INT32_MAX) throw Exception("Data of 2 GiB or more does not fit in memory");
}

}  // namespace

void IBinaryData::SetBytes(ByteSpan bytes) {
  CheckSize(bytes.size());
  // An empty span can carry a pointer that is not null. Replacing it keeps the promise that
  // Buffer() is null for empty data.
  bytes_ = bytes.empty() ? ByteSpan() : bytes;
}

TBinaryData::TBinaryData(size_t size, std::unique_ptr<uint8_t[]> block) : block_(std::move(block)) {
  Assert(block_ || size == 0);
  SetBytes({block_.get(), size});
}

Ref<IBinaryData> TBinaryData::Create(ByteSpan bytes) {
  auto block = bytes.empty() ? nullptr : std::make_unique_for_overwrite<uint8_t[]>(bytes.size());
  std::ranges::copy(bytes, block.get());
  return CreateWithOwn(bytes.size(), std::move(block));
}

Ref<IBinaryData> TBinaryData::CreateByWideString(std::u16string_view text) {
  // The size is in bytes: two code units give four, in the byte order of the machine.
  return Create(ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)));
}

Ref<IBinaryData> TBinaryData::CreateWithOwn(size_t size, std::unique_ptr<uint8_t[]> block) {
  return MakeRef<TBinaryData>(size, std::move(block));
}

TBinaryDataByMemStream::TBinaryDataByMemStream(std::vector<uint8_t> stream) : stream_(std::move(stream)) {
  // Views the member, because the parameter has been moved from.
  SetBytes(stream_);
}

Ref<IBinaryData> TBinaryDataByMemStream::CreateFromFile(const std::string& file_name) {
  return CreateFromFile(*OpenFileForRead(file_name));
}

Ref<IBinaryData> TBinaryDataByMemStream::CreateFromFile(platform::File& file, uint64_t size) {
  // Checked before the allocation, so that an oversized file raises without claiming memory.
  CheckSize(size);
  // A plain block, because a vector would be zeroed first.
  auto block = std::make_unique_for_overwrite<uint8_t[]>(size);
  const size_t count = file.ReadAt(0, {block.get(), static_cast<size_t>(size)});
  // Uses the count that was read, so a file that has become shorter since gives a shorter buffer.
  return TBinaryData::CreateWithOwn(count, std::move(block));
}

Ref<IBinaryData> TBinaryDataByMemStream::CreateWithOwnedStream(std::vector<uint8_t> stream) {
  return MakeRef<TBinaryDataByMemStream>(std::move(stream));
}

TBinaryDataByFileMapping::TBinaryDataByFileMapping(const std::string& file_name)
    : mapping_(platform::Files().Map(file_name)) {
  if (mapping_) SetBytes(mapping_->Bytes());
}

}  // namespace zav
