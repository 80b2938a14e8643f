// Whole Berkeley DB files, read as they are for drawing. The library trusts its pages, so this tries our check of them.
#include "storage/berkeley/berkeley_database.h"
#include "support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zav;
  static const test::TempFolder kFolder;
  const std::string name = kFolder.Write("tiles.sdb", AsText({data, size}));
  IgnoreErrors([&] {
    const auto file = MakeRef<TBerkeleyDB>(name, MakeRef<BerkeleyReporter>(kFolder.Path(), [](auto&) {}));
    for (int x = 0; x < 4; ++x) IgnoreErrors([&] { file->Read({{x, x}}); });
    IgnoreErrors([&] { file->ReadPrefix({{1, 1}}, 256); });
    file->CreateExistsKeyArray();
  });
  return 0;
}
