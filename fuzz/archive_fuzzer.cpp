// Zip archives, also as the KMZ or zipped JSON whose document is looked for by name, and buffers in the zlib and
// gzip forms.
#include "archive/archive_factory.h"
#include "archive/compression.h"
#include "formats/kml/kmz_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace zav;
  const auto data = TBinaryData::Create(ByteSpan(bytes, size));
  IgnoreErrors([&] { DecompressToBinaryData(data, static_cast<int32_t>(size % 3) - 1); });
  IgnoreErrors([&] {
    const auto factory = MakeRef<TArchiveReadWriteFactory>();
    IgnoreErrors([&] { ExtractKmzDocument(*factory, data); });
    const auto reader = factory->CreateZipReaderByStream(data);
    for (int index = 0; index < reader->GetItemsCount(); ++index) IgnoreErrors([&] { reader->GetItemByIndex(index); });
  });
  return 0;
}
