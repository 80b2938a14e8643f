/*
 * Exercises the file layer on real files in a temporary folder: lookup that ignores case and
 * separator style, the status that each failure leaves, and reads, writes and times of an open
 * file.
 */
#include "platform/file_system.h"

#include "core/io/binary_data.h"
#include "support/expect.h"
#include "support/temp_folder.h"

namespace zav::platform {
namespace {

TEST(FileSystem, FindsNamesWhateverTheirCaseAndSeparator) {
  const test::TempFolder folder;
  folder.Write("Кэш\\V2012\\Tile.JPG", "abc");

  EXPECT_EQ(folder.Read("кЭш/v2012\\tile.jpg"), "abc");
  // This write must land in the existing file: the listing shows one tile, with the names as first
  // spelled.
  folder.Write("КЭШ\\v2012\\TILE.jpg", "de");
  EXPECT_THAT(folder.Contents(), testing::ElementsAre(testing::Pair("Кэш\\", ""), testing::Pair("Кэш\\V2012\\", ""),
                                                      testing::Pair("Кэш\\V2012\\Tile.JPG", "de")));
}

TEST(FileSystem, TellsWhyAnOperationFailed) {
  const test::TempFolder folder;
  const std::string a = folder.Write("a", "1");
  const std::string b = folder.Write("sub\\b", "2");
  Status status;

  EXPECT_FALSE(Files().Open(folder.Path("none\\x"), OpenMode::kRead, status));
  EXPECT_TRUE(status.NotFound());
  EXPECT_RAISES(status.Check("the tile"), SystemError, "the tile: ");
  EXPECT_FALSE(Files().Open(a, OpenMode::kCreateNew, status));
  EXPECT_EQ(status.kind, Status::Kind::kExists);
  EXPECT_FALSE(Files().Open(folder.Path("sub"), OpenMode::kRead, status));
  // The refused rename must leave both files alone, since the next line moves "1" over "2" and the
  // last one reads it back.
  EXPECT_EQ(Files().Rename(a, b, false).kind, Status::Kind::kExists);
  EXPECT_TRUE(Files().Rename(a, b, true).Ok());
  EXPECT_TRUE(Files().Remove(a).NotFound());
  EXPECT_EQ(folder.Read("sub\\b"), "1");
}

TEST(FileSystem, ReadsAtOffsetsAppendsAndSetsTimes) {
  const test::TempFolder folder;
  Status status;
  {
    const auto file = Files().Open(folder.Path("log"), OpenMode::kCreate, status);
    uint8_t bytes[4] = {};
    file->Write(AsBytes("abc"));
    // Reading at an offset must not move the place of the next write, or "d" would not follow
    // "abc".
    EXPECT_EQ(file->ReadAt(0, std::span(bytes, 1)), 1u);
    file->Write(AsBytes("d"));
    // Four bytes are asked for at offset 2 of "abcd", and only two are left.
    EXPECT_EQ(AsText({bytes, file->ReadAt(2, bytes)}), "cd");
    EXPECT_EQ(file->ReadAt(9, bytes), 0u);
    file->SetTimes(40000.25);
  }
  EXPECT_DOUBLE_EQ(Files().Stat(folder.Path("log"))->modified, 40000.25);

  // The temporary file object closes at the end of this statement, before the reads below.
  Files().Open(folder.Path("log"), OpenMode::kAppend, status)->Write(AsBytes("ef"));
  EXPECT_EQ(folder.Read("log"), "abcdef");
  // Times count in days, so 0.01 allows 864 seconds.
  EXPECT_NEAR(Files().Stat(folder.Path("log"))->modified, UtcNow(), 0.01);
  EXPECT_NEAR(UtcNow(), kUnixEpoch + static_cast<double>(time(nullptr)) / kSecondsPerDay, 0.01);
}

}  // namespace
}  // namespace zav::platform
