// Zip archives, and buffers in the zlib and gzip forms.
#include "archive/archive_factory.h"
#include "archive/compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace zav;
  const auto data = TBinaryData::Create(ByteSpan(bytes, size));
  IgnoreErrors([&] { DecompressToBinaryData(data, static_cast<int32_t>(size % 3) - 1); });
  IgnoreErrors([&] {
    const auto reader = MakeRef<TArchiveReadWriteFactory>()->CreateZipReaderByStream(data);
    for (int index = 0; index < reader->GetItemsCount(); ++index) IgnoreErrors([&] { reader->GetItemByIndex(index); });
  });
  return 0;
}
