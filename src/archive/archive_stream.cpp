/*
 * Gives the archive libraries one position over bytes that lie in memory or in a file. Reads go
 * through ReadAt, and an input file serves small ones from a cached block. An output gathers bytes
 * from committed_ onwards; for a file, Commit appends them to the temporary one, and Close commits
 * and then renames it to its final name.
 */
#include "archive/archive_stream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "archive/archive.h"
#include "archive/decoded_size.h"
#include "core/io/files.h"

namespace zav {
namespace {

size_t CopyFrom(ByteSpan bytes, uint64_t offset, std::span<uint8_t> buffer) {
  if (offset >= bytes.size() || buffer.empty()) return 0;
  const size_t count = std::min<uint64_t>(buffer.size(), bytes.size() - offset);
  std::memcpy(buffer.data(), bytes.data() + offset, count);
  return count;
}

}  // namespace

void ArchiveStream::Seek(int64_t offset, int origin) {
  const uint64_t position = (origin == 0 ? 0 : origin == 1 ? position_ : Size()) + offset;
  // The sum is unsigned, so a place before the start wraps: position 10 and offset -11 give 2^64 -
  // 1, which raises here. A place past the end passes, and Read then returns 0.
  if (position > INT64_MAX) throw EArchiveError("The archive is damaged: it points outside itself");
  position_ = position;
}

size_t ArchiveStream::Read(void* buffer, size_t size) {
  const size_t count = position_ < Size() ? ReadAt(position_, {static_cast<uint8_t*>(buffer), size}) : 0;
  position_ += count;
  return count;
}

void ArchiveStream::Check(bool succeeded, std::string_view message) {
  // What Try kept is the cause, so it goes before the library's own result, even a successful one.
  // The exchange clears it, so it is raised once.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  if (!succeeded) throw EArchiveError(std::string(message));
}

ArchiveInput::ArchiveInput(const Ref<IBinaryData>& data) : ArchiveInput(data ? data->Bytes() : ByteSpan()) {
  data_ = data;
}

ArchiveInput::ArchiveInput(const std::string& file_name) : file_(OpenFileForRead(file_name)), size_(file_->Size()) {}

size_t ArchiveInput::ReadAt(uint64_t offset, std::span<uint8_t> buffer) {
  constexpr size_t kBlockSize = 4096;
  if (!file_) return CopyFrom(bytes_, offset, buffer);
  if (buffer.size() >= kBlockSize) return file_->ReadAt(offset, buffer);
  // The zip library reads its headers byte by byte, which must not cost a system call each.
  if (offset < block_offset_ || offset + buffer.size() > block_offset_ + block_.size()) {
    // Filled apart from block_, so that a read that raises leaves the old block with its matching
    // offset.
    std::vector<uint8_t> block(kBlockSize);
    block.resize(file_->ReadAt(offset, block));
    block_ = std::move(block);
    block_offset_ = offset;
  }
  return CopyFrom(block_, offset - block_offset_, buffer);
}

ArchiveOutput::ArchiveOutput(std::vector<uint8_t>& bytes, uint64_t most) : bytes_(bytes), most_(most) {
  bytes_.clear();
}

ArchiveOutput::ArchiveOutput(std::string file_name)
    : file_name_(std::move(file_name)), file_(CreateTemporaryBeside(file_name_, temporary_name_)) {}

ArchiveOutput::~ArchiveOutput() {
  file_.reset();
  if (!temporary_name_.empty()) IgnoreErrors([this] { platform::Files().Remove(temporary_name_); });
}

void ArchiveOutput::SetSize(uint64_t size) {
  Assert(size >= committed_);
  if (size > most_) throw EArchiveError("The output is too large: more than " + std::to_string(most_ >> 20) + " MiB");
  // The buffer holds only the part not yet committed: with 100 bytes committed, a size of 150
  // makes it 50 long.
  ResizeOutput(bytes_, size - committed_);
}

void ArchiveOutput::Write(const void* buffer, size_t size) {
  if (size == 0) return;
  Assert(position_ >= committed_);
  if (position_ + size > Size()) SetSize(position_ + size);
  std::memcpy(bytes_.data() + (position_ - committed_), buffer, size);
  position_ += size;
}

void ArchiveOutput::Commit() {
  SetSize(position_);
  if (!file_) return;
  file_->Write(bytes_);
  committed_ = position_;
  bytes_.clear();
}

void ArchiveOutput::Close() {
  Commit();
  if (!file_) return;
  file_->Flush();
  file_.reset();
  platform::Files().Rename(temporary_name_, file_name_, true).Check(file_name_);
  // Cleared only after the rename has succeeded; until then the destructor removes the temporary
  // file.
  temporary_name_.clear();
}

size_t ArchiveOutput::ReadAt(uint64_t offset, std::span<uint8_t> buffer) {
  // An offset before committed_ wraps to a huge value, so bytes already committed to the file read
  // as none.
  return CopyFrom(bytes_, offset - committed_, buffer);
}

}  // namespace zav
