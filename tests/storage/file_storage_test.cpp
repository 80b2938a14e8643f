/*
 * Tests a storage that keeps tiles and markers as files, with version, zoom, x and y in their
 * paths. The fixture opens a versioned storage in a temporary folder; tests act through it, or
 * behind its back in the folder, and check both its answers and the files. Faults come from
 * FaultyFiles and the types derived from it, which work for as long as such an object is in scope.
 * A test that changes the cache settings has to open the storage again. The last test covers the
 * name iterators alone.
 */
#include "archive/compression.h"
#include "core/io/files.h"
#include "storage/file/tile_storage_file_system.h"
#include "storage/naming/file_name_iterator.h"
#include "storage/storage_contract.h"
#include "support/fake_clock.h"
#include "support/faulty_files.h"
#include "support/test_data.h"

namespace zav::test {
namespace {

using testing::ElementsAre;

INSTANTIATE_TEST_SUITE_P(Files, StorageContract,
                         testing::Values(StorageKind{.code = kCacheTypeGMV, .is_versioned = true},
                                         StorageKind{.code = kCacheTypeZAV},
                                         StorageKind{kCacheTypeZAV, true, kCompressGzip},
                                         StorageKind{.code = kCacheTypeES, .is_versioned = true},
                                         StorageKind{.code = kCacheTypeGM}, StorageKind{.code = kCacheTypeGMAux},
                                         StorageKind{.code = kCacheTypeGMBing},
                                         StorageKind{.code = kCacheTypeMobAt, .is_versioned = true}));

// Besides the faults of its base, the files whose names hold a text cannot be opened, or renamed away.
struct SomeFilesLocked : FaultyFiles {
  // No path used here holds a question mark, so by default neither text matches and only the
  // faults of the base apply.
  std::string unreadable = "?";
  std::string unmovable = "?";

  std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode,
                                       platform::Status& status) override {
    if (path.find(unreadable) == std::string::npos) return FaultyFiles::Open(path, mode, status);
    status = {platform::Status::Kind::kDenied, 5};
    return nullptr;
  }
  // Only the old name is checked, so a rename onto a matching name still goes to the base.
  platform::Status Rename(const std::string& from, const std::string& to, bool replace) override {
    if (from.find(unmovable) == std::string::npos) return FaultyFiles::Rename(from, to, replace);
    return {platform::Status::Kind::kDenied, 5};
  }
};

class FileStorage : public StorageFixture {
 protected:
  FileStorage() {
    settings_.IsVersioned = true;
    Open();
  }

  // The folder's zoom is one more than the zoom in messages and scans: the same tile is z13 here
  // and 12/1234/2345 there. A version folder brings its own "v" and closing backslash.
  static std::string Name(const std::string& version_folder = "", const char* ext = ".jpg") {
    return "cache\\map\\" + version_folder + R"(z13\1\x1234\2\y2345)" + ext;
  }
};

TEST_F(FileStorage, ReadsATreeCutByGdal2Tiles) {
  settings_.CacheTypeCode = kCacheTypeMobAt;
  settings_.NameInCache = DataPath("storage/data/xyz");
  settings_.TileFileExt = ".png";
  Open();
  // The picture lies at 30 to 31 degrees east and 59 to 60 north.
  for (const auto& [zoom, tile] : {std::pair<Zoom, TPoint>{0, {0, 0}}, {1, {1, 0}}, {2, {2, 1}}, {3, {4, 2}}}) {
    EXPECT_THAT(Describe(storage_->GetTileInfo(tile, zoom, nullptr, tiwData)), testing::StartsWith("\x89PNG"));
  }
  // This is the zoom 3 tile with x and y exchanged; finding it would mean that columns and rows
  // were mixed up.
  EXPECT_EQ(Describe(storage_->GetTileInfo({2, 4}, 3, nullptr, tiwData)), "nothing");
  EXPECT_EQ(Scan().size(), 4u);
}

TEST_F(FileStorage, ReadingChangesNothingOnDisk) {
  version_config_->SetShowPrevVersion(true);
  const auto read_all = [&] {
    Read("2013");
    Read(nullptr, {1, 1});
    ListVersions();
    Scan();
    storage_->GetTileRectInfo({1233, 2344, 1236, 2347}, kZoom, Version("2012"));
  };
  // The first round runs on an empty cache, where even a folder or a log left by a failed lookup
  // would show.
  read_all();
  EXPECT_THAT(folder_.Contents(), testing::IsEmpty());

  Save("tile", "2012");
  const auto before = folder_.Contents();
  read_all();
  EXPECT_EQ(folder_.Contents(), before);
  // The save gave the file the tile's date as its modification time, and the reads must have left
  // that alone.
  EXPECT_NEAR(GetFileAttrEx(folder_.Path(Name("v2012\\")))->modified, kDate, 1e-8);
}

TEST_F(FileStorage, AFailedSaveLeavesTheOldTileWhole) {
  Save("old tile");
  const auto before = folder_.Contents();
  // Three bytes of space let the write of "new tile", eight bytes long, begin but not end. The
  // failing rename covers the last step, when the written file takes its final name.
  const std::function<void(FaultyFiles&)> faults[] = {[](FaultyFiles& files) { files.space_left = 3; },
                                                      [](FaultyFiles& files) { files.fail_create = true; },
                                                      [](FaultyFiles& files) { files.fail_rename = true; }};
  for (const auto& fault : faults) {
    // A new object for each fault keeps the faults from adding up. Equal contents afterwards also
    // mean that no half-written file stays behind.
    FaultyFiles files;
    fault(files);
    EXPECT_THROW(Save("new tile"), platform::SystemError);
    EXPECT_EQ(folder_.Contents(), before);
  }
  FaultyFiles full_disk;
  full_disk.space_left = 3;
  const std::string message = platform::Status{platform::Status::Kind::kOther, 28}.Message();
  // The message names the tile's own path, whatever name the bytes were being written under.
  EXPECT_RAISES(Save("new tile"), platform::SystemError,
                Format("Cannot create file \"%s\". %s", folder_.Path(Name()), message));
}

TEST_F(FileStorage, ReportsATileThatCannotBeRemovedOrRead) {
  Save("tile", "2");
  Save("", "1");
  SomeFilesLocked files;
  files.fail_remove = true;
  // The backslashes on both sides confine the lock to the folder of version 2, so the marker of
  // version 1 may still be renamed.
  files.unmovable = R"(\v2\)";
  // Neither kind may end up beside the other, where it would surface once that goes.
  const auto before = folder_.Contents();
  EXPECT_THROW(Save("", "2"), platform::SystemError);
  EXPECT_THROW(Save("tile", "1"), platform::SystemError);
  EXPECT_EQ(folder_.Contents(), before);
  // Where a save raises, a move and a delete that fail only answer false.
  EXPECT_FALSE(Move("1", "2", svfReplaceExisting));
  EXPECT_EQ(folder_.Contents(), before);
  EXPECT_FALSE(Delete("2"));
  EXPECT_EQ(Read("1") + Read("2"), "markertile");
  // Set only now, because the reads above have to open files.
  files.fail_open = true;
  EXPECT_THROW(Read("2"), platform::SystemError);
}

TEST_F(FileStorage, AMarkerThatCannotBeWrittenStillTakesTheTileAway) {
  Save("tile");
  TileMessages messages(storage_->GetTileNotifier());
  FaultyFiles files;
  files.fail_create = true;
  EXPECT_THROW(Save(""), platform::SystemError);
  EXPECT_EQ(Read(), "nothing");
  EXPECT_THAT(messages.Take(), ElementsAre("12/1234/2345"));
  // The first attempt took the tile away and so sent one message. The second fails in the same way
  // but finds nothing to remove, so it sends none.
  EXPECT_THROW(Save(""), platform::SystemError);
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

TEST_F(FileStorage, AMoveReplacesTheOtherKindOnlyWhenAsked) {
  Save("", "1");
  Save("tile", "2");
  EXPECT_FALSE(Move("1", "2"));
  EXPECT_FALSE(Move("2", "1"));
  EXPECT_TRUE(Move("1", "2", svfReplaceExisting));
  // The tile has to be gone from version 2, not just joined by the marker, since a tile hides a
  // marker and would be read instead.
  EXPECT_EQ(Read("1") + Read("2"), "nothingmarker");
}

TEST_F(FileStorage, OlderVersionsStandIn) {
  // The capital V checks that a version folder is recognized in either case; the version is still
  // listed as 2010.
  folder_.Write(Name("V2010\\"), "from outside");
  Save("plain");
  EXPECT_THAT(ListVersions(), ElementsAre("", "2010"));
  Save("old", "2012");
  Save("", "2014");
  // Version 2014 holds only a marker, and markers are not listed.
  EXPECT_THAT(ListVersions(), ElementsAre("", "2010", "2012"));
  EXPECT_EQ(Read("2013"), "nothing");

  version_config_->SetShowPrevVersion(true);
  // Each request falls to the newest version not above it: 2011 to 2010, 2013 to 2012, and 2015 to
  // the marker of 2014, which also counts as an answer. Nothing is as old as 2000, so the tile
  // without a version stands in.
  EXPECT_EQ(Read("2000") + Read("2011") + Read("2013") + Read("2015"), "plainfrom outsideoldmarker");
  EXPECT_EQ(Info("2013")->GetVersionInfo()->GetStoreString(), "2012");
  EXPECT_EQ(storage_->GetTileFileName(kTile, kZoom, Version("2013"), true), folder_.Path(Name("v2012\\")));
  EXPECT_EQ(storage_->GetTileFileName(kTile, kZoom, Version("2013"), false), folder_.Path(Name("v2013\\")));
  Delete();
  // No version at all means the newest, here the marker of 2014. An empty version means the tile
  // without one, which was just deleted.
  EXPECT_EQ(Read(nullptr) + Read(""), "markernothing");
}

// Counts the questions that reach the file system.
struct CountedFiles : FaultyFiles {
  int asked = 0;

  std::unique_ptr<platform::File> Open(const std::string& path, platform::OpenMode mode,
                                       platform::Status& status) override {
    ++asked;
    return FaultyFiles::Open(path, mode, status);
  }
  std::optional<platform::FileInfo> Stat(const std::string& path) override {
    ++asked;
    return FaultyFiles::Stat(path);
  }
};

// A repaint looks at every stand-in again. After one walk down the older versions, a look asks the asked place and
// the one found; what another process does elsewhere shows once the walk is no longer taken as it was.
TEST_F(FileStorage, AStandInIsLookedForWhereItCanHaveChanged) {
  FakeClock clock;
  Save("root");
  Save("oldest", "1");
  // The neighbouring tile makes the folders of versions 2 to 8 exist without holding kTile, so a
  // walk from 9 down to 1 has seven places to pass in vain.
  for (const char* other : {"2", "3", "4", "5", "6", "7", "8"}) Save("elsewhere", other, 0, {kTile.X + 1, kTile.Y});
  version_config_->SetShowPrevVersion(true);
  const auto stand_in = [&] { return Read("9"); };
  const auto written_outside = [&](const char* version, std::string_view bytes) {
    folder_.Write(Name(Format("v%s\\", version)), bytes);
  };
  ASSERT_EQ(stand_in(), "oldest");
  {
    CountedFiles files;
    EXPECT_EQ(Describe(Info("9", tiwLoadDate | tiwVersion)), "a tile without data");
    EXPECT_LE(files.asked, 3) << "the tile and the marker of the asked place, and the stand-in";
  }

  written_outside("5", "five");
  EXPECT_EQ(stand_in(), "oldest") << "a version between the two is not asked before its time";
  clock.Advance(TTileStorageFileSystem::kWalkHoldsMs);
  EXPECT_EQ(stand_in(), "five");
  ASSERT_TRUE(platform::FileSystem::System().Remove(folder_.Path(Name("v5\\"))).Ok());
  EXPECT_EQ(stand_in(), "oldest") << "a stand-in that went is looked for again at once";
  EXPECT_TRUE(Save("seven", "7"));
  EXPECT_EQ(stand_in(), "seven") << "a change made through the storage shows at once";
  written_outside("9", "own");
  EXPECT_EQ(stand_in(), "own");
  ASSERT_TRUE(platform::FileSystem::System().Remove(folder_.Path(Name("v9\\"))).Ok());
  EXPECT_TRUE(Delete("7"));
  ASSERT_TRUE(platform::FileSystem::System().Remove(folder_.Path(Name("v1\\"))).Ok());
  // Version 5 went earlier, and now 9, 7 and 1 are gone too, which leaves only the tile without a
  // version.
  EXPECT_EQ(stand_in(), "root");
}

TEST_F(FileStorage, SkipsWhatThePreviousVersionHolds) {
  Save("abc", "1");
  // Refused although the bytes differ: "abc" and "xyz" are both three bytes long, and equal size
  // is enough to count as the same.
  EXPECT_FALSE(Save("xyz", "3", stfCheckPrevVersion));
  version_config_->SetDontKeepIfSameAsPrevVersion(true);
  EXPECT_FALSE(Save("xyz", "3"));
  // A marker after a tile is a change and is kept; the next marker repeats it and is refused. Then
  // "xyz" follows a marker, and "longer" has six bytes against three, so both are saved.
  EXPECT_TRUE(Save("", "2"));
  EXPECT_FALSE(Save("", "3"));
  EXPECT_TRUE(Save("xyz", "3"));
  EXPECT_TRUE(Save("longer", "4"));
}

TEST_F(FileStorage, AVersionCannotLeaveTheCache) {
  // Put after the "v" of a version folder, this climbs out of vx and map and ends in cache\other,
  // where the file below waits to be found.
  const char* outside = R"(x\..\..\other)";
  // Makes the folder vx exist, so that the path through it can be resolved and a refusal is the
  // storage's own doing.
  folder_.Write(R"(cache\map\vx\file)", "");
  folder_.Write(R"(cache\other\z13\1\x1234\2\y2345.jpg)", "secret");
  Save("tile", "1");
  version_config_->SetShowPrevVersion(true);
  const auto before = folder_.Contents();
  EXPECT_EQ(Read(outside), "nothing");
  EXPECT_FALSE(Save("tile", "x/../../other"));
  EXPECT_FALSE(Delete(outside));
  EXPECT_FALSE(Move("1", outside, svfReplaceExisting));
  EXPECT_FALSE(Move(outside, "2"));
  EXPECT_EQ(folder_.Contents(), before);
  // Two dots inside a name climb nowhere, so such a version is accepted.
  EXPECT_TRUE(Save("tile", "1..2"));
}

TEST_F(FileStorage, GzipModeGivesBackTheSameBytes) {
  settings_.TileCompressionMode = kCompressGzip;
  Open();
  const std::string packed(ReadData("storage/data/hello.gz")->Text());
  for (const std::string& bytes : {std::string(1000, 'a'), std::string("short"), packed}) {
    Save(bytes);
    // "short" is stored as it is. The bytes that are already gzip come back unchanged from Read,
    // not as "hello", so they were packed once more.
    EXPECT_EQ(folder_.Read(Name()).starts_with("\x1F\x8B"), bytes != "short");
    EXPECT_EQ(Read(), bytes);
    // The size is that of the unpacked bytes, 1000 for the first text, not that of the file.
    EXPECT_EQ(Info(nullptr, tiwSize)->GetSize(), bytes.size());
  }
  folder_.Write(Name(), packed);
  EXPECT_EQ(Read(), "hello");
  // An empty file has no gzip data to take a size from, and must give 0 rather than fail.
  folder_.Write(Name(), "");
  EXPECT_EQ(Info(nullptr, tiwSize)->GetSize(), 0u);
}

TEST_F(FileStorage, AScanPassesOverStrayFiles) {
  Save("tile");
  // An x too big for 32 bits, a zoom of 99, and a name with no tile place in it at all.
  for (const char* name : {R"(z13\1\x99999999999\2\y1.jpg)", R"(z99\0\x0\0\y0.jpg)", "notes.jpg"}) {
    folder_.Write(std::string("cache\\map\\") + name, "stray");
  }
  EXPECT_THAT(Scan(), ElementsAre("12/1234/2345[]=tile"));
}

TEST_F(FileStorage, AScanLogsAnUnreadableTileAndGoesOn) {
  for (const int x : {0, 1, 2}) Save("tile", nullptr, 0, {x, x});
  SomeFilesLocked files;
  // The leading backslash limits this to the file of tile 1/1, the middle one of the three, so the
  // scan must go on past it.
  files.unreadable = R"(\y1.jpg)";
  EXPECT_THAT(Scan(), ElementsAre("12/0/0[]=tile", "12/2/2[]=tile"));
  EXPECT_THAT(folder_.Read(R"(cache\map\files.log)"), testing::HasSubstr("\t(scan)\tz13\\0\\x1\\0\\y1.jpg\t"));
}

// A tile hides a marker, so only a tile keeps a new tile out; and a save that would be skipped raises nothing.
TEST_F(FileStorage, KeepingWhatIsThereComesFirst) {
  const auto png = services_.content_types->GetInfoByExt(".png");
  const auto save_png = [&] {
    return storage_->SaveTile(kTile, kZoom, nullptr, kDate, png, TBinaryData::Create("png"), stfKeepExisting);
  };
  Save("");
  EXPECT_FALSE(Save("", nullptr, stfKeepExisting));
  // The marker does not keep the tile out, so the save goes ahead and raises over the type, as
  // this cache holds .jpg. Once a tile is there, the same call is skipped before the type matters.
  EXPECT_THROW(save_png(), Exception);
  EXPECT_TRUE(Save("tile", nullptr, stfKeepExisting));
  EXPECT_FALSE(save_png());
  EXPECT_EQ(Read(), "tile");
}

TEST_F(FileStorage, HeedsItsAccessState) {
  Save("tile", "1");
  const auto proxy = RefCast<TStorageStateProxy>(storage_->GetState());
  RefCast<TStorageStateInternal>(proxy->GetTarget())->SetReadAccess(TAccessState::kDisabled);
  // Only read access was disabled, yet saving, deleting and moving are refused as well.
  EXPECT_FALSE(Info("1") || Save("other", "1") || Delete("1") || Move("1", "2") ||
               storage_->GetTileRectInfo({0, 0, 1, 1}, 0, nullptr));
  EXPECT_THAT(Scan(), testing::IsEmpty());
}

TEST_F(FileStorage, LogNamesParseBack) {
  const std::string name = storage_->GetTileNameForLog(kTile, kZoom, Version("3"), true);
  EXPECT_EQ(name, folder_.Path(Name("v3\\")) + " ::3");
  EXPECT_EQ(storage_->GetTileXYFromNameForLog(name, kZoom), kTile);
  // The name belongs to kZoom, so asking for its place at zoom 3 raises, with the name as the
  // message.
  EXPECT_RAISES(storage_->GetTileXYFromNameForLog(name, 3), EAssertionFailed, name);
}

std::vector<std::string> Walk(IFileNameIterator& names) {
  std::vector<std::string> found;
  while (auto name = names.Next()) found.push_back(*name);
  return found;
}

TEST(FileNameIterators, WalkLevelByLevelAndMaskByMask) {
  const TempFolder folder;
  const std::string root = folder.Path("\u5730\u56FE");
  // The folder x.jpg fits a mask but is no file, 2.JPG tests the case of letters, and top.jpgx
  // only begins like a match.
  for (const char* name : {R"(a\c\deep.jpg)", R"(a\1.tne)", R"(a\2.JPG)", R"(a\x.jpg\.keep)", "top.jpg", "top.jpgx"}) {
    folder.Write(std::string("\u5730\u56FE\\") + name, "");
  }
  EXPECT_THAT(Walk(*FoldersByLevels(1)(root, "")), ElementsAre("", "a"));
  // Names stay relative to the root, even when the walk starts in a folder below it.
  EXPECT_THAT(Walk(*FoldersByLevels(2)(root, "a")), testing::UnorderedElementsAre("a", "a\\c", "a\\x.jpg"));
  // With false, folders are given along with files, hence "a"; with true, as below, only files
  // are.
  EXPECT_THAT(Walk(*EntriesByMasks({"*"}, false)(root, "")), testing::UnorderedElementsAre("a", "top.jpg", "top.jpgx"));

  const auto walk = FolderWithSubfolders(FoldersByLevels(2), EntriesByMasks({"*.jpg", "*.tne"}, true));
  const Ref<IFileNameIterator> files = walk(root, "");
  for (int pass = 0; pass < 2; ++pass, files->Reset()) {
    // Folders come level by level, and inside each the masks go in their order, so 2.JPG precedes
    // 1.tne. The second pass checks that Reset starts the whole walk again.
    EXPECT_THAT(Walk(*files), ElementsAre("top.jpg", "a\\2.JPG", "a\\1.tne", "a\\c\\deep.jpg"));
  }
  // A missing root gives an empty walk, not an error.
  EXPECT_FALSE(walk(folder.Path("missing"), "")->Next());
}

}  // namespace
}  // namespace zav::test
