// Immutable byte buffers: how tiles, files, archive entries and settings values travel. The classes differ only in
// who owns the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "platform/file_system.h"

namespace zav {

inline ByteSpan AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// Less than 2 GiB of bytes that never change and stay in place while the object lives. Safe from any thread.
class IBinaryData : public IInterface {
 public:
  // Null when the buffer is empty.
  const uint8_t* Buffer() const { return bytes_.data(); }
  int32_t Size() const { return static_cast<int32_t>(bytes_.size()); }
  ByteSpan Bytes() const { return bytes_; }
  // The same bytes as characters; nothing is decoded.
  std::string_view Text() const { return AsText(bytes_); }

 protected:
  void SetBytes(ByteSpan bytes);

 private:
  ByteSpan bytes_;
};

class TBinaryData final : public IBinaryData {
 public:
  // These copy.
  static Ref<IBinaryData> Create(ByteSpan bytes);
  static Ref<IBinaryData> Create(std::string_view bytes) { return Create(AsBytes(bytes)); }
  // The UTF-16 code units, without a terminator.
  static Ref<IBinaryData> CreateByWideString(std::u16string_view text);
  static Ref<IBinaryData> CreateWithOwn(size_t size, std::unique_ptr<uint8_t[]> block);

  TBinaryData(size_t size, std::unique_ptr<uint8_t[]> block);

 private:
  std::unique_ptr<uint8_t[]> block_;
};

class TBinaryDataByMemStream final : public IBinaryData {
 public:
  // Reads a whole file. Raises when it cannot be opened or read.
  static Ref<IBinaryData> CreateFromFile(const std::string& file_name);
  static Ref<IBinaryData> CreateFromFile(platform::File& file) { return CreateFromFile(file, file.Size()); }
  // For a caller that has asked for the size already.
  static Ref<IBinaryData> CreateFromFile(platform::File& file, uint64_t size);
  static Ref<IBinaryData> CreateWithOwnedStream(std::vector<uint8_t> stream);

  explicit TBinaryDataByMemStream(std::vector<uint8_t> stream);

 private:
  std::vector<uint8_t> stream_;
};

// A missing, empty or unmappable file gives an empty buffer and no error.
class TBinaryDataByFileMapping final : public IBinaryData {
 public:
  explicit TBinaryDataByFileMapping(const std::string& file_name);

 private:
  std::unique_ptr<platform::MappedFile> mapping_;
};

}  // namespace zav
