/*
 * Runs the Berkeley storage, plain and versioned, through the shared storage contract and then
 * through what its own files can bring: damaged records, missing or foreign logs, read-only caches
 * and closings. The fixture keeps a storage built from `settings_`, so a changed setting takes
 * hold at the next `Open`. Tests save through that storage, then reopen it, edit its files or
 * write raw records through an environment of the same root, and compare what it reads as plain
 * text. A storage that has only read takes its data from the files, while one that has written
 * goes through the logs, so many tests reopen to choose between the two. The storage is let go
 * before its files are edited, and each environment that is allocated is freed again.
 */
#include "archive/decoded_size.h"
#include "core/io/files.h"
#include "platform/thread.h"
#include "storage/berkeley/berkeley_record_helper.h"
#include "storage/caches/tile_stamp.h"
#include "storage/storage_contract.h"
#include "support/fake_clock.h"
#include "support/faulty_files.h"

namespace zav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

INSTANTIATE_TEST_SUITE_P(BerkeleyDB, StorageContract,
                         testing::Values(StorageKind{.code = kCacheTypeBerkeleyDB},
                                         StorageKind{.code = kCacheTypeBerkeleyDBVersioned,
                                                     .keeps_versions_apart = true,
                                                     .lists_versions = true}));

// `record` with four bytes replaced and its checksum made right again.
std::string Patched(std::string record, size_t offset, int32_t value) {
  // The checksum lies in bytes 4 to 7 and is computed with those bytes at zero, so they are
  // cleared before the sum is taken. With a matching checksum, a refusal must come from the check
  // of the patched field itself.
  memcpy(&record[offset], &value, 4);
  memset(&record[4], 0, 4);
  const uint32_t checksum = BerkeleyChecksum(AsBytes(record));
  memcpy(&record[4], &checksum, 4);
  return record;
}

TEST(BerkeleyRecords, NoStoredSizeIsTrusted) {
  const std::string tile = TBerkeleyDBValue{{}, TBinaryData::Create("bytes")}.Serialize();
  // The tile holds 5 bytes, so a stated size of 6 reaches one byte past the end, and -1 would be
  // huge if taken as unsigned. The last two records are cut short and one byte too long.
  for (const std::string& bad : {Patched(tile, 8, 6), Patched(tile, 8, -1), tile.substr(0, 19), tile + "x"}) {
    EXPECT_THROW(TBerkeleyDBValue::Parse(TBinaryData::Create(bad)), EBerkeleyDBBadValue);
  }
  std::string list = TBerkeleyDBVersionedMetaValue{{{7, 0, {5, 1.5, "v", "t"}}}}.Serialize();
  // Overwriting bytes 4 to 7 leaves the list readable, unlike a tile's record, whose checksum lies
  // there. The change at byte 12 further down is refused.
  memset(&list[4], 0x7F, 4);
  EXPECT_EQ(TBerkeleyDBVersionedMetaValue::Parse(list).items.at(0).version_id, 7);
  list[12] ^= 0x55;
  EXPECT_THROW(TBerkeleyDBVersionedMetaValue::Parse(list), EBerkeleyDBBadValue);
  EXPECT_THROW(TBerkeleyDBVersionedMetaValue::Parse(Patched("MVI\1............", 8, 0xFFFF)), EBerkeleyDBBadValue);
  EXPECT_EQ(TBerkeleyDBMetaValue::Parse(TBerkeleyDBMetaValue{3395}.Serialize())->epsg, 3395);
}

TEST(BerkeleyRecords, AVersionListThatUnpacksPastTheDecodersCeilingIsRefused) {
  // The length of the version's text sets the unpacked size. At 16 MiB the ceiling is 16,777,216
  // bytes, and half of it plus one letter makes 8,388,609 letters or 16,777,218 bytes, over the
  // limit by the text alone.
  const auto list_of = [](size_t letters) {
    return TBerkeleyDBVersionedMetaValue{{{7, 0, {5, 1.5, std::string(letters, 'v'), "t"}}}}.Serialize();
  };
  EXPECT_EQ(TBerkeleyDBVersionedMetaValue::Parse(list_of(1000)).items.at(0).facts.version.size(), 1000);
  // Two bytes a letter unpacked.
  EXPECT_RAISES(TBerkeleyDBVersionedMetaValue::Parse(list_of(kMaxDecodedSize / 2 + 1)), EBerkeleyDBBadValue,
                "too large, more than 16 MiB unpacked");
  // Damage gives another message than size, so the two refusals can be told apart in the log.
  std::string damaged = list_of(1000);
  damaged.back() ^= 0x55;
  EXPECT_RAISES(TBerkeleyDBVersionedMetaValue::Parse(damaged), EBerkeleyDBBadValue, "bad");
}

class Berkeley : public StorageFixture {
 protected:
  // The file of `kTile`, which is 1234, 2345 at zoom 12. The folder carries the zoom plus one;
  // 1234 and 2345 divided by 1024 give 1 and 2, and divided by 256 give 4 and 9. Tiles 1235 and
  // 1236 of the same row therefore share this file, while {0, 0} and {1, 1} lie in another.
  static constexpr char kFile[] = "cache_db\\Карта\\z13\\1\\2\\4.9.sdb";

  // Without the memory cache every read has to reach the database, which is what these tests look
  // at.
  Berkeley() {
    settings_.CacheTypeCode = kCacheTypeBerkeleyDB;
    settings_.NameInCache = "Карта";
    settings_.UseMemCache = false;
    Open();
  }

  void UseVersions() {
    settings_.CacheTypeCode = kCacheTypeBerkeleyDBVersioned;
    Open();
  }

  // The storage goes first, so that no open handle or cached page stands between the edit and the
  // file. `ReplaceAll` changes every match, and a replacement of the same length keeps all offsets
  // in the file as they were.
  void Damage(std::string_view file, std::string_view found, std::string_view replacement) {
    storage_ = nullptr;
    folder_.Write(file, ReplaceAll(folder_.Read(file), found, replacement));
    Open();
  }
};

TEST_F(Berkeley, ReadingTouchesNothingAndNeedsNoLogs) {
  Save("tile");
  // The reopened storage has not written anything, so it can do without the log that is removed
  // next.
  Open();
  ASSERT_TRUE(platform::Files().Remove(folder_.Path("cache_db\\Карта\\env\\log.0000000001")).Ok());
  const auto before = folder_.Contents();
  EXPECT_EQ(Read() + Read(nullptr, {1, 1}), "tilenothing");
  EXPECT_EQ(Scan().size(), 1u);
  // The comparison comes after the storage has closed, so anything written at closing would show
  // too. It also shows that looking for {1, 1} made no file.
  storage_ = nullptr;
  EXPECT_EQ(folder_.Contents(), before);
}

TEST_F(Berkeley, AFileCopiedWithoutItsLogsStaysReadableOnceTheCacheIsWritten) {
  // Pages that name places far into logs, which then go, as if the file had been copied alone into a new cache. The
  // logs' environment refuses such a file: "LSN past end of log".
  for (int i = 0; i < 50; ++i) Save(std::string(3000, static_cast<char>('a' + i % 26)), nullptr, 0, {i, 2345});
  // Saved last, so that its pages name a place behind the 150,000 bytes of tiles logged before it.
  Save("tile");
  storage_ = nullptr;
  for (const auto& [name, bytes] : folder_.Contents()) {
    if (name.find("\\env\\log.") != std::string::npos) {
      ASSERT_TRUE(platform::Files().Remove(folder_.Path(name)).Ok());
    }
  }
  Open();
  // This save starts new, short logs, and the old file's pages now point past their end. The reads
  // that follow must get round that refusal, the second as well as the first.
  ASSERT_TRUE(Save("elsewhere", nullptr, 0, {0, 0}));
  EXPECT_EQ(Read() + Read(), "tiletile");
  EXPECT_EQ(Read(nullptr, {0, 0}), "elsewhere");
}

// The three runs of letters make pages that are joined in the wrong order, or left out, show in
// the comparison.
TEST_F(Berkeley, ALongTileReadsWholeWhereverItsPagesLie) {
  // Freed pages go to the next long tile, whose chain then jumps to the file's end.
  const std::string tile = std::string(3000, 'a') + std::string(4000, 'b') + std::string(5000, 'c');
  Save(std::string(2000, 'x'), nullptr, 0, {1235, 2345});
  Save(std::string(4000, 'y'), nullptr, 0, {1236, 2345});
  // The 2000 bytes freed here are far too few for the 12,000 of the next tile. Its chain starts in
  // the gap and goes on behind the 4000 bytes of the tile between, which must stay whole.
  ASSERT_TRUE(storage_->DeleteTile({1235, 2345}, kZoom, nullptr, false));
  Save(tile);
  Open();
  EXPECT_EQ(Read(), tile);
  EXPECT_EQ(Read(nullptr, {1236, 2345}), std::string(4000, 'y'));
}

TEST_F(Berkeley, LogsOfAnotherReleaseStopEveryChange) {
  Save("tile");
  // The explicit length of 5 matters, as a zero byte lies inside the text and a plain literal
  // would end before it. The two texts differ in their last byte alone.
  Damage("cache_db\\Карта\\env\\log.0000000001", std::string_view("\x88\x09\x04\0\x13", 5),
         std::string_view("\x88\x09\x04\0\x11", 5));
  auto before = folder_.Contents();
  EXPECT_FALSE(Save("other"));
  EXPECT_FALSE(Delete());
  EXPECT_EQ(Read(), "tile");
  // The refusals are reported in sdb.log, so that file is taken as it now stands; the rest must
  // match byte for byte.
  before["sdb.log"] = folder_.Read("sdb.log");
  EXPECT_THAT(before["sdb.log"], HasSubstr("another release"));
  EXPECT_EQ(folder_.Contents(), before);
}

// It may be another program's record that is still being written, so only a save in its place replaces it.
TEST_F(Berkeley, ADamagedRecordCostsOneTileAndOnlyASaveReplacesIt) {
  Save("precious");
  Save("neighbour", nullptr, 0, {1235, 2345});
  // Changing the case keeps the record's length, so the tree stays sound and just this record's
  // checksum fails.
  Damage(kFile, "precious", "PRECIOUS");
  const std::string before = folder_.Read(kFile);
  EXPECT_EQ(Read() + Read(nullptr, {1235, 2345}), "nothingneighbour");
  EXPECT_THAT(folder_.Read("sdb.log"), HasSubstr("\tEBerkeleyDBBadValue: Read value error - bad checksumm: 0x"));
  EXPECT_EQ(folder_.Read(kFile), before);

  // Once this process has written the file too, its reads go through the logs.
  ASSERT_TRUE(Save("elsewhere", nullptr, 0, {1236, 2345}));
  EXPECT_EQ(Read() + Read(nullptr, {1235, 2345}), "nothingneighbour");
  // Closing brings the file up to date, and the damaged bytes must still be in it after the save
  // of another tile.
  storage_ = nullptr;
  EXPECT_THAT(folder_.Read(kFile), HasSubstr("PRECIOUS"));
  Open();
  // `stfKeepExisting` does not protect a record that cannot be read, so even a marker takes its
  // place. The next save shows that a tile replaces a marker under the same flag.
  EXPECT_TRUE(Save("", nullptr, stfKeepExisting));
  EXPECT_EQ(Read(), "marker");
  EXPECT_TRUE(Save("new", nullptr, stfKeepExisting));
  EXPECT_EQ(Read(), "new");
}

// As when another program has changed the file under the logs' cache since this process wrote it.
TEST_F(Berkeley, ARecordThatFailsItsCheckInTheLogsIsReadAgainFromTheFile) {
  Save("sound");
  const auto environment = services_.berkeley->AllocateEnvironment({}, 3785, "cache_db\\Карта");
  // The sync puts the sound record into the file. The change after it stays in the logs' cache, so
  // cache and file now differ.
  environment->Sync();
  ASSERT_TRUE(environment->Change("z13\\1\\2\\4.9.sdb", [](TBerkeleyDB& database, __db_txn* transaction) {
    std::string record(database.Read({kTile}, transaction)->Text());
    // Flipping one bit without mending the checksum makes the record fail its check when it is
    // read through the logs.
    record.back() ^= 1;
    database.Write({kTile}, record, transaction);
    return true;
  }));
  EXPECT_EQ(Read(), "sound");
  services_.berkeley->FreeEnvironment(environment);
}

// The library believes the length that an overflow page states, and so copies past its buffer.
TEST_F(Berkeley, AChangeBesideDamagedPagesFailsWithoutHarm) {
  const std::string tile(3000, 'q');
  Save(tile);
  Save("neighbour", nullptr, 0, {1235, 2345});
  storage_ = nullptr;
  std::string file = folder_.Read(kFile);
  // Rounds the place of the match down to the start of its page of 1024 bytes: a match at 5200
  // gives 5120. The length in the page's header then becomes 65535, far more than a page can hold.
  const size_t page = file.find(std::string(900, 'q')) / 1024 * 1024;
  file[page + 22] = file[page + 23] = '\xFF';
  folder_.Write(kFile, file);
  Open();
  // After a save this process works through the logs, so the next one meets the damaged page
  // inside the library.
  ASSERT_TRUE(Save("elsewhere", nullptr, 0, {1236, 2345}));
  // The damage must come out as an exception, and the other tiles of the same file must stay
  // readable after it.
  EXPECT_THROW(Save("replaced"), EBerkeleyDBExeption);
  EXPECT_EQ(Read() + Read(nullptr, {1235, 2345}) + Read(nullptr, {1236, 2345}), "nothingneighbourelsewhere");
}

// A list at the decoders' ceiling costs tens of milliseconds at every draw else. What the log says of it is how often
// it was looked at.
TEST_F(Berkeley, RefusedBytesAreLookedAtOnceAndAgainWhenTheyChange) {
  UseVersions();
  Save("tile", "1");
  const auto environment = services_.berkeley->AllocateEnvironment({}, 3785, "cache_dbv\\Карта");
  // Puts raw bytes in the place of the tile's version list, past the storage, which would write a
  // sound one.
  const auto write_list = [&](const std::string& list) {
    ASSERT_TRUE(environment->Change("z13\\1\\2\\4.9.sdbv", [&](TBerkeleyDB& database, __db_txn* transaction) {
      database.Write(TBerkeleyDBVersionedMetaKey(kTile), list, transaction);
      return true;
    }));
  };
  // Each refusal leaves one "bad checksumm" in the log. Stepping on by one after a match keeps
  // `find` from returning the same place for ever.
  const auto refusals = [&] {
    const std::string log = folder_.Read("sdb.log");
    int count = 0;
    for (size_t at = 0; (at = log.find("bad checksumm", at)) != std::string::npos; ++at) ++count;
    return count;
  };
  // The list gives version "1" the id 1 and a size of 4, matching the record that the first save
  // left. That record is never touched, so the tile comes back as soon as the list is sound.
  const std::string sound = TBerkeleyDBVersionedMetaValue{{{1, 0, {4, kDate, "1", "image/jpeg"}}}}.Serialize();

  write_list("MVI\1damaged!");
  // Three reads and a listing meet the same bad bytes, yet the log gains one line.
  EXPECT_EQ(Read("1") + Read("1") + Read("1"), "nothingnothingnothing");
  EXPECT_EQ(ListVersions(), std::vector<std::string>{});
  EXPECT_EQ(refusals(), 1);
  write_list(sound);
  EXPECT_EQ(Read("1"), "tile");
  // One character differs from the first damaged list, which is enough for the bytes to count as
  // new and be judged again: the count goes from 1 to 2.
  write_list("MVI\1damaged?");
  EXPECT_EQ(Read("1") + Read("1"), "nothingnothing");
  EXPECT_EQ(refusals(), 2);
  services_.berkeley->FreeEnvironment(environment);
}

class FilesThatCountOpenings : public FaultyFiles {
 public:
  std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode,
                                       platform::Status& status) override {
    ++openings;
    return FaultyFiles::Open(path, mode, status);
  }

  std::atomic<int> openings{0};
};

TEST_F(Berkeley, RefusedBytesLeaveTheirFileOpen) {
  Save("precious");
  Save("neighbour", nullptr, 0, {1235, 2345});
  Damage(kFile, "precious", "PRECIOUS");
  // These reads open the file before the counter exists, so an opening counted later could only
  // come from the file having been closed over the bad record.
  EXPECT_EQ(Read() + Read(nullptr, {1235, 2345}), "nothingneighbour");
  FilesThatCountOpenings files;
  EXPECT_EQ(Read() + Read() + Read(nullptr, {1235, 2345}), "nothingnothingneighbour");
  EXPECT_EQ(files.openings, 0);
}

// Puts the size, load date and version of a look into one text. Whatever is not an existing tile,
// a marker included, comes out as "nothing".
std::string Stamp(const Ref<ITileInfoBasic>& info) {
  const TTileStamp stamp = TTileStamp::Of(info.get());
  if (stamp.type != TTileInfoType::kExists) return "nothing";
  return Format("%u bytes of %g, version '%s'", stamp.size, stamp.load_date, stamp.version);
}

// A look is made at every repaint, of stand-ins too; the tile's bytes are read only to be drawn.
TEST_F(Berkeley, ALookAtALongTileReadsItsFirstPageOnly) {
  const std::string tile(16000, 't');
  Save(tile);
  Save("neighbour", nullptr, 0, {1235, 2345});
  const std::string expected = Format("16000 bytes of %g, version ''", kDate);
  // The first pass uses the storage that has just saved and so goes through the logs; the second
  // reopens it and reads from the file.
  for (const bool through_logs : {true, false}) {
    SCOPED_TRACE(through_logs ? "through the logs" : "from the file");
    if (!through_logs) Open();
    // The bytes that our own code reads from files; the library reads the pages of the tree on its own.
    FaultyFiles files;
    std::atomic<int64_t> bytes_read{0};
    files.after_read = [&](size_t read) { bytes_read += static_cast<int64_t>(read); };
    EXPECT_EQ(Read(nullptr, {1235, 2345}), "neighbour");  // Opens the file.
    bytes_read = 0;
    EXPECT_EQ(Stamp(Info(nullptr, kStampWants)), expected);
    // Taking the count and setting it to zero in one step keeps the bytes of the look apart from
    // those of the full read.
    const int64_t looked = bytes_read.exchange(0);
    EXPECT_EQ(Read(), tile);
    // Through the logs the library fetches the pages itself, so the count of our own reads says
    // nothing there.
    if (through_logs) continue;
    // The key's page once more, beside the record's first page.
    EXPECT_LE(looked, 2 * 1024);
    EXPECT_GE(bytes_read, 16000);
  }
}

// The checksum needs all of a record, so a look believes a header whose lengths fit the record, and the read of the
// bytes judges the rest. A record in hand whole is judged whole.
TEST_F(Berkeley, ALookJudgesWhatItReads) {
  const auto record = [](size_t size, const std::string& version = "") {
    return TBerkeleyDBValue{{0, kDate, version, "image/jpeg"}, TBinaryData::Create(std::string(size, 'b'))}.Serialize();
  };
  // Flips one bit and leaves the old checksum, whereas `Patched` makes it right again. The cases
  // need both: one breaks the checksum, the other a length behind a valid checksum.
  const auto damaged = [](std::string bytes, size_t offset) {
    bytes[offset] ^= 1;
    return bytes;
  };
  const std::string long_version(600, 'v');  // Past the first page.
  const std::string sound = Format("5000 bytes of %g, version ''", kDate);
  // `look` is the expected stamp and `readable` whether the full read succeeds. They part in
  // "damaged bytes", where byte 3000 lies beyond the first page: the look still reports 5000
  // bytes, and the read finds the damage.
  const struct {
    const char* name;
    std::string record;
    std::string look;
    bool readable;
  } kCases[] = {
      {"sound", record(5000), sound, true},
      {"damaged bytes", damaged(record(5000), 3000), sound, false},
      {"bad magic", damaged(record(5000), 1), "nothing", false},
      {"a size past the end", Patched(record(5000), 8, 5001), "nothing", false},
      {"a negative size", Patched(record(5000), 8, -1), "nothing", false},
      {"texts past the first page", record(10, long_version),
       Format("10 bytes of %g, version '%s'", kDate, long_version), true},
      {"damaged, texts past the first page", damaged(record(10, long_version), 30), "nothing", false},
      {"short and damaged", damaged(record(10), 30), "nothing", false},
  };
  for (const auto& [name, bytes, look, readable] : kCases) {
    SCOPED_TRACE(name);
    // A cache of its own for each case keeps what was remembered of one record from answering for
    // the next.
    settings_.NameInCache = name;
    const auto environment = services_.berkeley->AllocateEnvironment({}, 3785, "cache_db\\" + settings_.NameInCache);
    ASSERT_TRUE(environment->Change("z13\\1\\2\\4.9.sdb", [&](TBerkeleyDB& database, __db_txn* transaction) {
      database.Write({kTile}, bytes, transaction);
      return true;
    }));
    services_.berkeley->FreeEnvironment(environment);
    Open();
    EXPECT_EQ(Stamp(Info(nullptr, kStampWants)), look);
    EXPECT_EQ(Read() != "nothing", readable);
  }
}

class FilesThatCountLooksForMarkers : public FaultyFiles {
 public:
  // Counts the looks for a markers' file alone, as the tiles' file is asked for through the same
  // call.
  std::optional<platform::FileInfo> Stat(const std::string& path) override {
    if (path.ends_with(".tne")) ++looks;
    return FaultyFiles::Stat(path);
  }

  std::atomic<int> looks{0};
};

// A hole is looked for in the tiles' file and in the markers', which is mostly missing, at every repaint.
TEST_F(Berkeley, AMissingFileIsLookedForAgainOnlyAfterAMoment) {
  FakeClock clock;
  Save("tile", nullptr, 0, {1235, 2345});
  settings_.NameInCache = "other";
  Open();
  // An empty save makes a marker. It is made in another cache so that its file can later appear
  // here without this process having written it.
  Save("");
  storage_ = nullptr;
  const std::string marker_file = folder_.Read("cache_db\\other\\z13\\1\\2\\4.9.tne");
  settings_.NameInCache = "Карта";
  Open();
  FilesThatCountLooksForMarkers files;
  EXPECT_EQ(Read() + Read() + Stamp(Info(nullptr, kStampWants)), "nothingnothingnothing");
  // Two reads and a look at the same hole ask the disk once for the markers' file.
  EXPECT_EQ(files.looks, 1);
  folder_.Write("cache_db\\Карта\\z13\\1\\2\\4.9.tne", marker_file);  // As another program makes it.
  // The clock has not moved, so the remembered absence still answers. Once it is 300 further on,
  // the file is looked for again and found.
  EXPECT_EQ(Read(), "nothing");
  clock.Advance(300);
  EXPECT_EQ(Read(), "marker");
  // A file that this process makes shows at once.
  EXPECT_EQ(Read(nullptr, {1, 1}), "nothing");
  Save("made", nullptr, 0, {1, 1});
  EXPECT_EQ(Read(nullptr, {1, 1}), "made");
}

TEST_F(Berkeley, AFileThatDoesNotOpenLeavesThePoolUsable) {
  // With room for a single open file, a place lost to the failed opening would leave none for the
  // tile read after it. The setting is read at opening, hence the `Open` that follows.
  folder_.Write("cache_db\\Карта\\StorageConfig.ini", "[BerkeleyDB]\nPoolSize=1\n");
  Open();
  Save("tile", nullptr, 0, {1, 1});
  Open();
  folder_.Write(kFile, std::string(4096, 'x'));
  EXPECT_EQ(Read(nullptr, {1, 1}) + Read() + Read(nullptr, {1, 1}), "tilenothingtile");
  EXPECT_THAT(folder_.Read("sdb.log"), HasSubstr("EBerkeleyDBExeption"));
}

TEST_F(Berkeley, NothingWritesIntoAReadOnlyCache) {
  Save("precious");
  Save("neighbour", nullptr, 0, {1235, 2345});
  Damage(kFile, "precious", "PRECIOUS");
  folder_.Write("cache_db\\Карта\\StorageConfig.ini", "[BerkeleyDB]\nIsReadOnly=1\n");
  Open();
  // Taken after the opening, so the comparison at the end covers the reads, the scan, the
  // rectangle and the refused change.
  auto before = folder_.Contents();
  EXPECT_EQ(Read() + Read(nullptr, {1235, 2345}), "nothingneighbour");
  EXPECT_EQ(Scan().size(), 1u);
  // The result does not matter here. The rectangle takes in the damaged tile and its neighbour,
  // and asking for it must write nothing.
  storage_->GetTileRectInfo({1234, 2345, 1236, 2346}, kZoom, nullptr);
  // The storage's own environment, which has taken the setting.
  const auto environment = services_.berkeley->AllocateEnvironment({}, 3785, "cache_db\\Карта");
  EXPECT_FALSE(environment->Change("z13\\1\\2\\4.9.sdb", [](TBerkeleyDB& database, __db_txn* transaction) {
    database.Write({{1, 1}}, "tile", transaction);
    return true;
  }));
  services_.berkeley->FreeEnvironment(environment);
  storage_ = nullptr;
  before["sdb.log"] = folder_.Read("sdb.log");
  EXPECT_EQ(folder_.Contents(), before);
}

TEST_F(Berkeley, AReadOnlyCacheRefusesChanges) {
  Save("tile");
  folder_.Write("cache_db\\Карта\\StorageConfig.ini", "[BerkeleyDB]\nIsReadOnly=1\n");
  Open();
  // A refused save lets `||` go on to the deletion, so both are tried and both must fail.
  EXPECT_FALSE(Save("other") || Delete());
  EXPECT_EQ(Read(), "tile");
}

TEST_F(Berkeley, AnIdleCacheIsClosedAndOpensAgain) {
  FakeClock clock;
  Save("tile");
  // Four notices, each 300,000 ms further on, make twenty minutes without use.
  for (int pass = 0; pass < 4; ++pass) time_notifier_->Notify(clock.Advance(300'000));
  // With its logs closed, a read leaves them alone.
  const auto before = folder_.Contents();
  EXPECT_EQ(Read(), "tile");
  storage_ = nullptr;
  EXPECT_EQ(folder_.Contents(), before);
}

TEST_F(Berkeley, VersionsShareNoBytesAndTheLatestLoadStandsIn) {
  UseVersions();
  // Saved directly to give version "1" a later load date than `kDate`, which `Save` uses.
  storage_->SaveTile(kTile, kZoom, Version("1"), kDate + 1, ContentType(), TBinaryData::Create("latest"), 0);
  EXPECT_TRUE(Save("higher", "2"));
  // The same bytes are already kept under version "2", so saving them as "3" is refused.
  EXPECT_FALSE(Save("higher", "3"));
  EXPECT_EQ(Describe(storage_->GetTileInfo(kTile, kZoom, MakeRef<TMapVersionInfo>("9", true), kWantsEverything)),
            "latest");
  EXPECT_THAT(Scan(), ElementsAre("12/1234/2345[1]=latest", "12/1234/2345[2]=higher"));
}

TEST_F(Berkeley, TheLastVersionIdIsNeverTheListsOwn) {
  UseVersions();
  // The root is spelled with other letter cases and an extra dot, and still has to lead to the
  // environment that the storage uses.
  const auto environment = services_.berkeley->AllocateEnvironment({}, 3785, "CACHE_DBV\\.\\карта");
  environment->Change("z13\\1\\2\\4.9.sdbv", [](TBerkeleyDB& database, __db_txn* transaction) {
    // With 65534 taken, the next id would be 65535, which belongs to the key of the list itself.
    // The save must fail and leave the list as it was.
    const TBerkeleyDBVersionedMetaValue list{{{65534, 1, {1, kDate, "old", ""}}}};
    database.Write(TBerkeleyDBVersionedMetaKey(kTile), list.Serialize(), transaction);
    return true;
  });
  EXPECT_FALSE(Save("tile", "new"));
  EXPECT_THAT(ListVersions(), ElementsAre("old"));
  services_.berkeley->FreeEnvironment(environment);
}

// A record without bytes in a tile file, written as another program might, with a marker beside it or without.
TEST_F(Berkeley, ARecordWithoutBytesInATileFileIsNoTileWhereverItIsRead) {
  for (const bool versioned : {false, true}) {
    for (const bool with_marker : {false, true}) {
      SCOPED_TRACE(Format("versioned %d, with a marker %d", versioned, with_marker));
      settings_.NameInCache = Format("map%d%d", versioned, with_marker);
      settings_.CacheTypeCode = versioned ? kCacheTypeBerkeleyDBVersioned : kCacheTypeBerkeleyDB;
      const auto environment = services_.berkeley->AllocateEnvironment(
          {}, 3785, (versioned ? "cache_dbv\\" : "cache_db\\") + settings_.NameInCache);
      const std::string extension = versioned ? "v" : "";
      // Writes the same record without bytes into either file. The versioned form needs two
      // entries, a list that names id 0 and the record under that id, as a record that no list
      // names would not be found by its version.
      const auto write = [&](const std::string& file) {
        ASSERT_TRUE(environment->Change(file + extension, [&](TBerkeleyDB& database, __db_txn* transaction) {
          const TBerkeleyDBValue value{{0, kDate, "", "image/jpeg"}, nullptr};
          if (!versioned) {
            database.Write({kTile}, value.Serialize(), transaction);
            return true;
          }
          database.Write(TBerkeleyDBVersionedMetaKey(kTile),
                         TBerkeleyDBVersionedMetaValue{{{0, 0, value.facts}}}.Serialize(), transaction);
          database.Write(TBerkeleyDBVersionedKey(kTile, 0), value.Serialize(), transaction);
          return true;
        }));
      };
      write("z13\\1\\2\\4.9.sdb");
      // The same record counts as a marker here because of the file it lies in.
      if (with_marker) write("z13\\1\\2\\4.9.tne");
      services_.berkeley->FreeEnvironment(environment);
      Open();

      const std::string expected = with_marker ? "marker" : "nothing";
      EXPECT_EQ(Read(), expected);
      EXPECT_EQ(Describe(Info(nullptr, tiwLoadDate | tiwSize)), expected);
      // The right and bottom edges are exclusive, so this rectangle holds `kTile` alone.
      const auto rect = storage_->GetTileRectInfo({kTile.X, kTile.Y, kTile.X + 1, kTile.Y + 1}, kZoom, nullptr);
      EXPECT_EQ(rect->GetTile(kTile).InfoType, with_marker ? TTileInfoType::kTneExists : TTileInfoType::kNotExists);
      EXPECT_EQ(Scan(),
                with_marker ? std::multiset<std::string>{"12/1234/2345[]=marker"} : std::multiset<std::string>{});
    }
  }
}

// Holds the thread that closes a root's logs at their checkpoint, until the test lets it go or a while has passed.
class ClockThatStopsAClosing : public FakeClock {
 public:
  // The exchange clears the flag, so the closing thread stops at its first question for the time
  // and not at later ones. The wait has a limit because the test's thread may itself be waiting
  // for this closing, unable to set `go_on`.
  uint32_t TickCount() override {
    if (std::exchange(is_closing_thread, false)) {
      stopped.Set();
      go_on.WaitFor(500);
      resumed = true;
    }
    return FakeClock::TickCount();
  }

  // One flag for each thread, so the test's own questions for the time pass without a stop.
  static thread_local bool is_closing_thread;
  platform::Event stopped, go_on;
  std::atomic<bool> resumed{false};
};
thread_local bool ClockThatStopsAClosing::is_closing_thread = false;

TEST_F(Berkeley, ARootIsAllocatedAgainOnlyOnceItHasClosed) {
  ClockThatStopsAClosing clock;
  constexpr char kRoot[] = "cache_db\\Карта";
  const auto first = services_.berkeley->AllocateEnvironment({}, 3785, kRoot);
  ASSERT_TRUE(first->Change("z13\\1\\2\\4.9.sdb", [](TBerkeleyDB& database, __db_txn* transaction) {
    database.Write({kTile}, "tile", transaction);
    return true;
  }));
  platform::Thread closing([&] {
    ClockThatStopsAClosing::is_closing_thread = true;
    services_.berkeley->FreeEnvironment(first);
  });
  ASSERT_TRUE(clock.stopped.WaitFor(10'000));
  // Called while the closing is held up. It has to wait until the stopped thread has gone on,
  // which `resumed` proves.
  const auto second = services_.berkeley->AllocateEnvironment({}, 3785, kRoot);
  // Else its recovery could run on logs that the closing is still writing.
  EXPECT_TRUE(clock.resumed);
  // Lets the closing thread go at once if the allocation did not wait for it.
  clock.go_on.Set();
  EXPECT_NE(second, first);
  services_.berkeley->FreeEnvironment(second);
}

}  // namespace
}  // namespace zav::test
