#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <new>

#include "archive/compression.h"

namespace zav {
namespace {

// A gzip member that holds `bytes` as they are.
Ref<IBinaryData> WrapInGzip(ByteSpan bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_NO_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  const std::unique_ptr<z_stream, int (*)(z_streamp)> guard(&stream, deflateEnd);
  stream.next_in = bytes.data();
  stream.avail_in = bytes.size();
  stream.avail_out = deflateBound(&stream, bytes.size());
  auto output = std::make_unique_for_overwrite<uint8_t[]>(stream.avail_out);
  stream.next_out = output.get();
  Assert(deflate(&stream, Z_FINISH) == Z_STREAM_END);
  return TBinaryData::CreateWithOwn(stream.total_out, std::move(output));
}

}  // namespace

Ref<IBinaryData> PackReversibly(const Ref<IBinaryData>& data) {
  if (Ref<IBinaryData> packed = CompressTileData(data, kCompressGzip)) return packed;
  // The 7z form goes by its signature, since its decoder may be there at reading though it is not now.
  const bool is_plain = !data->Text().starts_with("7z") && DecompressToBinaryData(data) == data;
  return is_plain ? data : WrapInGzip(data->Bytes());
}

}  // namespace zav
