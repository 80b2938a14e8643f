/*
 * Runs the same checks over zip, tar and 7z, with one table row per format holding the factory
 * calls that open and create it. Fixture files are read, archives written to memory or disk are
 * read back, and damaged, oversized or unwritable ones have to raise. Where Finish is not called,
 * releasing the writer completes the archive, so its scope has to end before the bytes are read.
 * Appending to a zip and reading a rar are tested apart from the table.
 */
#include "archive/archive_factory.h"
#include "archive/decoded_size.h"
#include "support/expect.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

using Factory = TArchiveReadWriteFactory;
constexpr TDateTime kDate = 45000.5;

Ref<Factory> Archives() { return MakeRef<Factory>(); }
Ref<IBinaryData> Data(std::string_view text) { return TBinaryData::Create(text); }

struct ArchiveFormat {
  const char* name;
  Ref<IArchiveReader> (Factory::*read_file)(const std::string&) const;
  Ref<IArchiveReader> (Factory::*read_stream)(const Ref<IBinaryData>&) const;
  Ref<IArchiveWriter> (Factory::*write_stream)(std::vector<uint8_t>&) const;
  // Filled by lambdas without captures, so the call can be made with the name alone although the
  // zip writer also takes an append flag.
  Ref<IArchiveWriter> (*write_file)(const std::string&);
  // What AddFile returns for the first entry of a new archive: 0 for zip, 1 for tar and 7z. The
  // fixture test also tells zip by the 0.
  int first_number;
};

class EachFormat : public testing::TestWithParam<ArchiveFormat> {
 protected:
  std::string Fixture() const { return std::string("archive/data/files.") + GetParam().name; }
  Ref<IArchiveReader> Read(std::string_view bytes) const { return (*Archives().*GetParam().read_stream)(Data(bytes)); }
};

INSTANTIATE_TEST_SUITE_P(
    Archives, EachFormat,
    testing::Values(ArchiveFormat{"zip", &Factory::CreateZipReaderByName, &Factory::CreateZipReaderByStream,
                                  &Factory::CreateZipWriterByStream,
                                  [](const std::string& name) { return Archives()->CreateZipWriterByName(name); }, 0},
                    ArchiveFormat{"tar", &Factory::CreateTarReaderByName, &Factory::CreateTarReaderByStream,
                                  &Factory::CreateTarWriterByStream,
                                  [](const std::string& name) { return Archives()->CreateTarWriterByName(name); }, 1},
                    ArchiveFormat{"7z", &Factory::Create7zReaderByName, &Factory::Create7zReaderByStream,
                                  &Factory::Create7zWriterByStream,
                                  [](const std::string& name) { return Archives()->Create7zWriterByName(name); }, 1}),
    [](const auto& info) { return info.param.name; });

TEST_P(EachFormat, ReadsWhatTheUsualToolMade) {
  const auto reader = (*Archives().*GetParam().read_file)(DataPath(Fixture()));
  const bool zip = GetParam().first_number == 0;
  ASSERT_EQ(reader->GetItemsCount(), 3);
  EXPECT_EQ(reader->GetItemByName("Карта.txt")->Text(), "moscow");
  EXPECT_EQ(reader->GetItemByName("dir\\a.kml")->Size(), 5000);
  // Zip lookup ignores case and takes either slash, while tar and 7z do not find this spelling.
  EXPECT_EQ(static_cast<bool>(reader->GetItemByName("DIR/A.KML")), zip);
  EXPECT_FALSE(reader->GetItemByName("missing"));
  // The folder has an entry of its own here, which is why two files make a count of 3. Zip gives
  // its name, the others an empty one.
  EXPECT_EQ(reader->GetItemByIndex(0).name, zip ? "dir\\" : "");
  // An index outside 0 to 2 gives an empty name and does not raise.
  EXPECT_EQ(reader->GetItemNameByIndex(-1), "");
  EXPECT_EQ(reader->GetItemNameByIndex(3), "");
}

TEST_P(EachFormat, ReleaseCompletesTheArchiveAndAnIndexGivesThatVeryEntry) {
  std::vector<uint8_t> stream;
  {
    const auto writer = (*Archives().*GetParam().write_stream)(stream);
    EXPECT_EQ(writer->AddFile(Data("first"), "a/b", kDate), GetParam().first_number);
    // Differs from "a/b" just in case and slash. A zip lookup by name could not tell the two
    // apart, so the entries are fetched by index below, where "a/b" comes back as "a\\b".
    writer->AddFile(Data("second"), "A\\B", kDate);
    EXPECT_EQ(writer->AddFile(Data(""), "пусто", kDate), GetParam().first_number + 2);
  }
  const auto reader = Read(AsText(stream));
  std::map<std::string, std::string> items;
  for (int index = 0; index < reader->GetItemsCount(); ++index) {
    const ArchiveItem item = reader->GetItemByIndex(index);
    items[item.name] = item.data->Text();
  }
  EXPECT_EQ(items, (decltype(items){{"a\\b", "first"}, {"A\\B", "second"}, {"пусто", ""}}));
}

TEST_P(EachFormat, DamageRaisesAndNeverGivesOtherBytes) {
  const std::string whole(ReadData(Fixture())->Text());
  // Half an archive and an empty one are refused on opening, before an item is asked for.
  EXPECT_THROW(Read(whole.substr(0, whole.size() / 2)), EArchiveError);
  EXPECT_THROW(Read(""), EArchiveError);
  if (GetParam().name == std::string("tar")) return;  // Its data have no checksum.
  // Changes one byte in three, a single one per round. Each round may raise, lose the entry or
  // still give "moscow", but may not give another text.
  for (size_t at = 0; at < whole.size(); at += 3) {
    std::string damaged = whole;
    damaged[at] ^= 0x41;
    Ref<IBinaryData> data;
    // An error leaves `data` null, and so does an entry whose name was hit; both count as passed
    // below.
    IgnoreErrors([&] { data = Read(damaged)->GetItemByName("Карта.txt"); });
    EXPECT_EQ(data ? data->Text() : "moscow", "moscow") << at;
  }
}

TEST_P(EachFormat, AnItemThatUnpacksPastTheCeilingIsRefused) {
  std::vector<uint8_t> stream;
  {
    const auto writer = (*Archives().*GetParam().write_stream)(stream);
    writer->AddFile(TBinaryData::Create(std::string(kMaxDecodedSize, '\0')), "fits", kDate);
    // One byte past the limit. The archive still opens and "fits" can be read from it; the refusal
    // comes when this item is fetched.
    writer->AddFile(TBinaryData::Create(std::string(kMaxDecodedSize + 1, '\0')), "over", kDate);
  }
  const auto reader = Read(AsText(stream));
  EXPECT_EQ(reader->GetItemByName("fits")->Size(), kMaxDecodedSize);
  EXPECT_RAISES(reader->GetItemByName("over"), EArchiveError, "too large, more than 16 MiB unpacked");
}

TEST_P(EachFormat, AFullDiskIsReportedAndLeavesTheOldFileWhole) {
  const TempFolder folder;
  const std::string name = folder.Write("out", "old");
  FaultyFiles files;
  files.space_left = 40;
  auto writer = GetParam().write_file(name);
  // The 40 bytes may run out in either call, so both stand in one expression.
  EXPECT_THROW((writer->AddFile(Data("data"), "a", kDate), writer->Finish()), platform::SystemError);
  files.space_left = INT64_MAX;
  // There is space again, but a writer that has failed must not complete an archive that lacks
  // data.
  EXPECT_THROW(writer->Finish(), EArchiveError);
  // Released before the folder is looked at, because release must neither replace "out" nor leave
  // another file beside it.
  writer = nullptr;
  EXPECT_THAT(folder.Contents(), testing::ElementsAre(testing::Pair("out", "old")));
}

TEST(Zip, AppendKeepsTheEntries) {
  const TempFolder folder;
  const std::string name = folder.Write("a.zip", ReadData("archive/data/files.zip")->Text());
  // The fixture holds entries 0 to 2, so the appended one is 3. The writer is a temporary,
  // released at the end of this statement, which completes the file for the readers below. The
  // drive is cut from the name, leaving "n".
  EXPECT_EQ(Archives()->CreateZipWriterByName(name, true)->AddFile(Data("new"), "C:\\n", kDate), 3);
  EXPECT_EQ(Archives()->CreateZipReaderByName(name)->GetItemByName("n")->Text(), "new");
  EXPECT_EQ(Archives()->CreateZipReaderByName(name)->GetItemByName("Карта.txt")->Text(), "moscow");
  // Without the append flag the old entries go, and finishing at once leaves a valid archive of no
  // items.
  Archives()->CreateZipWriterByName(name, false)->Finish();
  EXPECT_EQ(Archives()->CreateZipReaderByName(name)->GetItemsCount(), 0);
}

TEST(Rar, IsRead) {
  const auto reader = Archives()->CreateRarReaderByName(DataPath("archive/data/files.rar"));
  EXPECT_EQ(reader->GetItemByName("dir\\b.txt")->Text(), "moscow");
}

}  // namespace
}  // namespace zav::test
