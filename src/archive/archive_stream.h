// The seekable bytes that the archive libraries read and write, in memory or in a file.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/io/binary_data.h"

namespace zav {

class ArchiveStream {
 public:
  virtual ~ArchiveStream() = default;

  virtual uint64_t Size() const = 0;
  uint64_t Position() const { return position_; }
  // `origin` is 0 for the start, 1 for the position and 2 for the end. Raises for a place before the start.
  void Seek(int64_t offset, int origin);
  // Returns the number of bytes read.
  size_t Read(void* buffer, size_t size);

  // For a library's callbacks, which no exception may leave: keeps the first one and returns false.
  template <class Body>
  bool Try(Body&& body) noexcept {
    try {
      body();
      return true;
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();
      return false;
    }
  }
  // For the outcome of a library call: raises what Try kept, or else EArchiveError unless the call succeeded.
  void Check(bool succeeded, std::string_view message);

 protected:
  virtual size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) = 0;

  uint64_t position_ = 0;

 private:
  std::exception_ptr failure_;
};

class ArchiveInput final : public ArchiveStream {
 public:
  // The bytes must outlive the object.
  explicit ArchiveInput(ByteSpan bytes) : bytes_(bytes), size_(bytes.size()) {}
  explicit ArchiveInput(const Ref<IBinaryData>& data);
  explicit ArchiveInput(const std::string& file_name);

  uint64_t Size() const override { return size_; }

 private:
  size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) override;

  Ref<IBinaryData> data_;
  std::unique_ptr<platform::File> file_;
  ByteSpan bytes_;
  uint64_t size_;
  std::vector<uint8_t> block_;  // The part of the file that was read last.
  uint64_t block_offset_ = 0;
};

// Libraries go back to patch what they wrote, so the output for a file stays in memory until it is committed.
class ArchiveOutput final : public ArchiveStream {
 public:
  // Empties `bytes`, which must outlive the object. Growing them past `most` raises EArchiveError.
  explicit ArchiveOutput(std::vector<uint8_t>& bytes, uint64_t most = INT32_MAX);
  // Writes a temporary file, which Close renames and which is otherwise removed.
  explicit ArchiveOutput(std::string file_name);
  ~ArchiveOutput() override;

  uint64_t Size() const override { return committed_ + bytes_.size(); }
  void SetSize(uint64_t size);
  void Write(const void* buffer, size_t size);
  // Ends the output at the position, and promises never to go back before it.
  void Commit();
  void Close();

 private:
  size_t ReadAt(uint64_t offset, std::span<uint8_t> buffer) override;

  std::vector<uint8_t> pending_;
  std::vector<uint8_t>& bytes_ = pending_;
  uint64_t committed_ = 0;
  uint64_t most_ = INT32_MAX;
  std::string file_name_;
  std::string temporary_name_;
  std::unique_ptr<platform::File> file_;
};

}  // namespace zav
