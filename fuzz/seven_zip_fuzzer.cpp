// What "7z.dll" reads: tar, 7z and RAR archives, and buffers in the 7z form.
#include "archive/archive_factory.h"
#include "archive/compression.h"
#include "platform/library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace zav;
  using Factory = TArchiveReadWriteFactory;
  // Held, or each reader would load and unload it.
  static const auto kLibrary = platform::Library::LoadByName("7z.dll");
  Assert(kLibrary != nullptr);
  static const auto kFactory = MakeRef<Factory>();
  [[maybe_unused]] static const bool kInstalled = (Set7zHolder(MakeRef<T7zHolder>(nullptr)), true);
  const auto data = TBinaryData::Create(ByteSpan(bytes, size));
  for (const auto create :
       {&Factory::CreateTarReaderByStream, &Factory::Create7zReaderByStream, &Factory::CreateRarReaderByStream}) {
    IgnoreErrors([&] {
      const auto reader = (*kFactory.*create)(data);
      for (int index = 0; index < reader->GetItemsCount(); ++index) {
        IgnoreErrors([&] { reader->GetItemByIndex(index); });
      }
    });
  }
  IgnoreErrors([&] { DecompressToBinaryData(data, static_cast<int32_t>(size)); });
  return 0;
}
