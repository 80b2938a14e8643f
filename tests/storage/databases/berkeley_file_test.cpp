// A database file that another program wrote (see berkeley_make_fixture.py), read as it is for drawing.
#include <gtest/gtest.h>

#include "storage/berkeley/berkeley_database.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

std::string Value(int x, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + (x * 7 + i * 3) % 26);
  return bytes;
}

TEST(BerkeleyFile, ReadsValuesOverPagesWithChecksumsWhereverThePagesLie) {
  const TempFolder folder;
  const auto file =
      MakeRef<TBerkeleyDB>(folder.Write("tiles.sdb", ReadData("storage/databases/berkeley_checksummed.sdb")->Text()),
                           MakeRef<BerkeleyReporter>(folder.Path(), [](const std::string&) {}));
  const struct {
    int x;
    size_t size;
  } kValues[] = {{0, 300}, {2, 20000}, {3, 30000}};
  for (const auto& [x, size] : kValues) {
    const Ref<IBinaryData> value = file->Read({{x, 0}});
    ASSERT_TRUE(value) << x;
    EXPECT_EQ(value->Text(), Value(x, size)) << x;
  }
  EXPECT_FALSE(file->Read({{1, 0}}));
}

}  // namespace
}  // namespace zav::test
