// Compression of tiles and other buffers in the zlib, gzip and 7z forms. Safe from any thread.
//
// Stores hold plain and compressed tiles side by side, so the form is recognised by the bytes themselves.
#pragma once

#include <cstdint>
#include <string>

#include "archive/decoded_size.h"
#include "archive/seven_zip_holder.h"
#include "core/exception.h"
#include "core/io/binary_data.h"

namespace zav {

// The values of a map's "TileCompressionMode". Any other means no compression.
inline constexpr uint8_t kCompressZlib = 1;
inline constexpr uint8_t kCompressGzip = 2;
inline constexpr uint8_t kCompress7z = 3;

class EDecompressionError : public Exception {
 public:
  using Exception::Exception;
};

class EGetDecompressedSizeError : public Exception {
 public:
  using Exception::Exception;
};

// The input of one operation. A span and a buffer both convert to it; a span must outlive it.
class TCompressTileSrc {
 public:
  TCompressTileSrc(ByteSpan bytes) : bytes_(bytes) {}
  TCompressTileSrc(Ref<IBinaryData> data) : bytes_(data ? data->Bytes() : ByteSpan()), data_(std::move(data)) {}
  // Raises when the file cannot be read.
  static TCompressTileSrc ByFileName(const std::string& name) { return TBinaryDataByMemStream::CreateFromFile(name); }

  ByteSpan Bytes() const { return bytes_; }
  // The very buffer that was given, or a copy of the span.
  Ref<IBinaryData> ToData() const { return data_ ? data_ : TBinaryData::Create(bytes_); }

 private:
  ByteSpan bytes_;
  Ref<IBinaryData> data_;
};

// Installs the process-wide source of 7z coders, without which the 7z form fails an assertion. Its owner sets nil
// before the module is unloaded.
void Set7zHolder(Ref<I7zHolder> holder);

// Nil when the source itself is to be stored: the mode is unknown or unavailable, or the result is not smaller.
Ref<IBinaryData> CompressTileData(const TCompressTileSrc& source, uint8_t mode);

// The gzip form when that is smaller, or when DecompressToBinaryData would unpack `data` itself; else `data`.
Ref<IBinaryData> PackReversibly(const Ref<IBinaryData>& data);

// The source itself when no form decodes it. `size_hint`, the expected size, only saves allocations and may be wrong.
Ref<IBinaryData> DecompressToBinaryData(const TCompressTileSrc& source, int32_t size_hint = 0);

// The size field of a gzip file. Raises EGetDecompressedSizeError for a missing or empty file and for any other form.
int32_t GetDecompressedFileSize(const std::string& file_name);

// The content of a gzip member. Raises EDecompressionError, also when it unpacks to more than `most` bytes.
Ref<IBinaryData> GZipDecompressBinaryData(const Ref<IBinaryData>& data, uint64_t most = kMaxDecodedSize);

}  // namespace zav
