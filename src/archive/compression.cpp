/*
 * Packs and unpacks buffers with zlib, and with the installed holder's coders for the 7z form.
 * CompressTileData tries the one form that the mode names; DecompressToBinaryData goes by the
 * leading bytes and falls back to the source. PackReversibly builds on both, wrapping bytes that
 * would otherwise be mistaken for packed ones. The holder is shared by all threads under a lock
 * and must be installed before the 7z form is met.
 */
#include "archive/compression.h"

#define ZLIB_CONST
#include <zlib.h>

#include <cstring>
#include <memory>

namespace zav {
namespace {

// zlib tells the two forms apart by the window size that it is given.
enum Wrapping { kZlibWrapping = MAX_WBITS, kGzipWrapping = MAX_WBITS + 16 };

constexpr size_t kGzipFrameSize = 18;  // Its header and trailer.

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_streamp)>;

struct Installed7z {
  const Ref<IReadWriteSync> lock = MakeSyncSRWOrCS();
  Ref<I7zHolder> holder;
};

Installed7z& Installed() {
  static Installed7z installed;
  return installed;
}

Ref<I7zHolder> Holder() {
  ReadLock lock(Installed().lock);
  Assert(Installed().holder, "No 7z holder is installed");
  // The reference is taken under the lock, so the holder stays alive for the caller even if
  // Set7zHolder replaces it meanwhile.
  return Installed().holder;
}

bool IsGzip(ByteSpan bytes) { return bytes.size() >= 10 && AsText(bytes).starts_with("\x1F\x8B\x08"); }
bool Is7z(ByteSpan bytes) { return AsText(bytes).starts_with("7z"); }
// The decoder's own test of the header, which here spares plain tiles every allocation.
bool MayBeZlib(ByteSpan bytes) {
  // For example 0x78 0x9C passes: the low four bits of 0x78 are 8, and 30876 is 31 * 996.
  return bytes.size() >= 2 && (bytes[0] & 0x0F) == Z_DEFLATED && (bytes[0] * 256 + bytes[1]) % 31 == 0;
}

// Nil when the result does not fit into `room` bytes.
Ref<IBinaryData> Deflate(ByteSpan source, size_t room, Wrapping wrapping, int level, int memory_level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, wrapping, memory_level, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
  const StreamGuard guard(&stream, deflateEnd);
  gz_header no_time_and_system{};
  // The zeroed header replaces zlib's default, which names the operating system, so the header
  // does not differ between platforms.
  if (wrapping == kGzipWrapping) deflateSetHeader(&stream, &no_time_and_system);
  std::vector<uint8_t> output(room);
  stream.next_in = source.data();
  stream.avail_in = source.size();
  stream.next_out = output.data();
  stream.avail_out = output.size();
  return deflate(&stream, Z_FINISH) == Z_STREAM_END ? TakeOutput(std::move(output), stream.total_out) : nullptr;
}

Ref<IBinaryData> Inflate(ByteSpan source, Wrapping wrapping, int32_t size_hint, uint64_t most = kMaxDecodedSize) {
  z_stream stream{};
  if (inflateInit2(&stream, wrapping) != Z_OK) throw std::bad_alloc();
  const StreamGuard guard(&stream, inflateEnd);
  // Without a hint the first guess is four times the source plus one, 4001 for 1000 bytes, which
  // stays above zero for an empty source.
  std::vector<uint8_t> output(FirstOutputSize(size_hint > 0 ? size_hint : uint64_t{4} * source.size() + 1));
  stream.next_in = source.data();
  stream.avail_in = source.size();
  for (;;) {
    // Set anew on each pass, because growing may move the buffer; total_out marks where to go on.
    stream.next_out = output.data() + stream.total_out;
    stream.avail_out = output.size() - stream.total_out;
    const int result = inflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END) return TakeOutput(std::move(output), stream.total_out);
    // Its window refused says nothing of the bytes.
    if (result == Z_MEM_ERROR) throw std::bad_alloc();
    // Z_BUF_ERROR with no room left asks for a larger buffer; with room left it means that the
    // input ended early.
    if (result != Z_BUF_ERROR || stream.avail_out > 0) {
      throw EDecompressionError(std::string("Damaged compressed data: ") +
                                (stream.msg ? stream.msg : "unexpected end"));
    }
    if (!GrowOutput(output, most)) throw EDecompressionError("Cannot unpack the data: " + TooLargeReason(most));
  }
}

Ref<IBinaryData> Compress(ByteSpan source, uint8_t mode) {
  switch (mode) {
    case kCompressZlib:
      return Deflate(source, source.size(), kZlibWrapping, 9, 8);
    case kCompressGzip:
      return Deflate(source, source.size(), kGzipWrapping, 6, 9);
    case kCompress7z: {
      const Ref<ISimple7zCompressor> compressor = Holder()->GetCompressor();
      return compressor ? compressor->Compress(source) : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace

void Set7zHolder(Ref<I7zHolder> holder) {
  WriteLock lock(Installed().lock);
  // The old holder moves into the parameter, which outlives the lock, so it is released after the
  // lock is free.
  std::swap(Installed().holder, holder);
}

Ref<IBinaryData> CompressTileData(const TCompressTileSrc& source, uint8_t mode) {
  const Ref<IBinaryData> result = Compress(source.Bytes(), mode);
  return result && result->Bytes().size() < source.Bytes().size() ? result : nullptr;
}

Ref<IBinaryData> PackReversibly(const Ref<IBinaryData>& data) {
  if (Ref<IBinaryData> packed = CompressTileData(data, kCompressGzip)) return packed;
  // The 7z form goes by its signature, since its decoder may be there at reading though it is not now.
  const ByteSpan bytes = data->Bytes();
  if (!Is7z(bytes) && DecompressToBinaryData(data) == data) return data;
  const size_t room = compressBound(bytes.size()) + kGzipFrameSize;
  // Compression has already failed to gain anything, so the bytes are only stored. Reading removes
  // this one layer and yields them as they were.
  Ref<IBinaryData> wrapped = Deflate(bytes, room, kGzipWrapping, Z_NO_COMPRESSION, MAX_MEM_LEVEL);
  if (!wrapped) throw std::bad_alloc();
  return wrapped;
}

// No bytes begin like two of the forms, so at most one is tried.
Ref<IBinaryData> DecompressToBinaryData(const TCompressTileSrc& source, int32_t size_hint) {
  const ByteSpan bytes = source.Bytes();
  Ref<IBinaryData> result;
  if (IsGzip(bytes) || MayBeZlib(bytes)) {
    // A plain tile that merely begins like a packed one fails here and is returned as it is.
    IgnoreErrors([&] { result = Inflate(bytes, IsGzip(bytes) ? kGzipWrapping : kZlibWrapping, size_hint); });
  } else if (Is7z(bytes)) {
    if (const auto decompressor = Holder()->GetDecompressor()) result = decompressor->Decompress(bytes, size_hint);
  }
  return result ? result : source.ToData();
}

int32_t GetDecompressedFileSize(const std::string& file_name) {
  const auto file = MakeRef<TBinaryDataByFileMapping>(file_name);
  if (file->Size() == 0) throw EGetDecompressedSizeError(file_name);
  if (!IsGzip(file->Bytes())) throw EGetDecompressedSizeError("not implemented yet");
  int32_t size = 0;
  // A gzip member ends with its content length modulo 2^32. IsGzip asked for ten bytes, so the
  // last four exist.
  std::memcpy(&size, file->Bytes().last(sizeof size).data(), sizeof size);
  return size;
}

Ref<IBinaryData> GZipDecompressBinaryData(const Ref<IBinaryData>& data, uint64_t most) {
  Assert(data);
  // The form is not tested first: Inflate raises for bytes that are no gzip, and here the error
  // reaches the caller.
  return Inflate(data->Bytes(), kGzipWrapping, 0, most);
}

}  // namespace zav
