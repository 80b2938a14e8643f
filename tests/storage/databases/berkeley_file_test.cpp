// Database files that another program wrote (see berkeley_make_fixture.py) or is writing, read as they are for drawing.
#include <db.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/file_system.h"

#include "storage/berkeley/berkeley_database.h"
#include "support/faulty_files.h"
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

// Another program's writing of one file without the logs, each change on the disk at once.
class Writer {
 public:
  explicit Writer(const std::string& name) {
    DB* opened = nullptr;
    EXPECT_EQ(db_create(&opened, nullptr, 0), 0);
    handle_.reset(opened);
    EXPECT_EQ(opened->set_pagesize(opened, 1024), 0);
    EXPECT_EQ(opened->open(opened, nullptr, platform::SystemPath(name).c_str(), "", DB_BTREE, DB_CREATE, 0), 0);
  }

  void Put(TPoint tile, const std::string& value) {
    std::string key = TBerkeleyDBKey{tile}.Serialize();
    DBT key_entry{};
    key_entry.data = key.data();
    key_entry.size = static_cast<uint32_t>(key.size());
    DBT value_entry{};
    value_entry.data = const_cast<char*>(value.data());
    value_entry.size = static_cast<uint32_t>(value.size());
    EXPECT_EQ(handle_->put(handle_.get(), nullptr, &key_entry, &value_entry, 0), 0);
    EXPECT_EQ(handle_->sync(handle_.get(), 0), 0);
  }

 private:
  std::unique_ptr<DB, void (*)(DB*)> handle_{nullptr, [](DB* db) { db->close(db, 0); }};
};

Ref<TBerkeleyDB> OpenForReading(const TempFolder& folder, const std::string& name) {
  return MakeRef<TBerkeleyDB>(name, MakeRef<BerkeleyReporter>(folder.Path(), [](const std::string&) {}));
}

// The pages that a handle has read stay as they were, while another program gives the page of one key's value to
// another key's value of the same length.
TEST(BerkeleyFile, AKeyFindsOnlyItsOwnValueWhileAnotherProgramWritesTheFile) {
  const TempFolder folder;
  const std::string name = folder.Path("tiles.sdb");
  Writer writer(name);
  writer.Put({0, 0}, Value(0, 600));
  const auto reader = OpenForReading(folder, name);
  EXPECT_EQ(reader->Read({{0, 0}})->Text(), Value(0, 600));
  writer.Put({0, 0}, Value(1, 100));
  writer.Put({1, 0}, Value(2, 600));
  const Ref<IBinaryData> value = reader->Read({{0, 0}});
  ASSERT_TRUE(value);
  EXPECT_EQ(value->Text(), Value(1, 100));
}

// A value that moves between each two reads of a page is given up after a few tries, not chased for ever.
TEST(BerkeleyFile, AValueThatKeepsMovingIsGivenUp) {
  const TempFolder folder;
  const std::string name = folder.Path("tiles.sdb");
  Writer writer(name);
  writer.Put({0, 0}, Value(0, 3000));
  bool moving = false;
  int moves = 0;
  FaultyFiles files;
  files.after_read = [&](size_t /*read*/) {
    if (!moving) return;
    ++moves;
    writer.Put({0, 0}, Value(moves, 2000 + moves * 10));
  };
  const auto reader = OpenForReading(folder, name);
  moving = true;
  EXPECT_THROW(reader->Read({{0, 0}}), EBerkeleyDBChanging);
  EXPECT_LE(moves, 3 * 3);  // The value's pages and the key's, and at a try again the tree's.
}

}  // namespace
}  // namespace zav::test
