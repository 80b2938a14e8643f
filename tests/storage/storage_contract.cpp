/*
 * Holds the behaviour that writable storages share, run once for each StorageKind that a test
 * program instantiates. SetUp turns the kind into settings and opens the front, and the tests then
 * save, read, move, delete and scan through it. Where a kind lacks an ability, the test expects
 * the matching refusal or empty answer, or stops early. The front's memory cache stays on, so a
 * test that wants the storage itself to answer must open the front again.
 */
#include "storage/storage_contract.h"

#include <algorithm>

#include "platform/thread.h"

namespace zav::test {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr TPoint kNeighbour{kTile.X + 1, kTile.Y + 1};
// Dates count in days, so this is one second, the precision expected of a storage that keeps
// dates.
constexpr double kSecond = 1.0 / kSecondsPerDay;

void StorageContract::SetUp() {
  const StorageKind& kind = GetParam();
  settings_.CacheTypeCode = kind.code;
  settings_.IsVersioned = kind.is_versioned;
  settings_.TileCompressionMode = kind.compression_mode;
  // Must come before Open(), which builds the storage from the services and the folder.
  if (kind.prepare) kind.prepare(services_, folder_);
  Open();
  // A front whose build failed answers "nothing" to everything, which would let some checks pass
  // for the wrong reason.
  ASSERT_NE(storage_->GetState()->GetStatic()->GetWriteAccess(), TAccessState::kDisabled);
}

TEST_P(StorageContract, GivesBackWhatWasSaved) {
  // The length is given because the literal holds a zero byte. That byte and the line break would
  // show a storage that treats tiles as text.
  const std::string bytes = std::string(3000, 'a') + std::string("\0\xFF\r\n", 4);
  EXPECT_EQ(Read(), "nothing");
  EXPECT_TRUE(Save("first"));
  EXPECT_EQ(Read(), "first");
  EXPECT_TRUE(Save(bytes));
  EXPECT_EQ(Read(), bytes);
  EXPECT_EQ(Read(nullptr, kNeighbour), "nothing");
  EXPECT_EQ(Describe(storage_->GetTileInfo(kTile, kZoom + 1, nullptr, kWantsEverything)), "nothing");

  // The new front starts with an empty memory cache, so the next answer comes from the storage.
  // One that doesn't persist gets the tile again for the checks that follow.
  Open();
  ASSERT_EQ(Read(), GetParam().persists ? bytes : "nothing");
  if (!GetParam().persists) Save(bytes);
  const Ref<ITileInfoBasic> info = Info(nullptr, tiwSize | tiwLoadDate);
  ASSERT_TRUE(info && info->GetIsExists());
  EXPECT_EQ(info->GetSize(), bytes.size());
  EXPECT_EQ(info->GetContentType()->GetDefaultExt(), ".jpg");
  if (GetParam().keeps_dates) {
    EXPECT_NEAR(info->GetLoadDate(), kDate, kSecond);
  }
}

TEST_P(StorageContract, MarkersAndTilesReplaceEachOther) {
  Save("tile");
  // Nil data saves a marker, and so does the empty data further down. A storage without markers
  // must still lose the old tile.
  storage_->SaveTile(kTile, kZoom, nullptr, kDate, nullptr, nullptr, 0);
  EXPECT_EQ(Read(), GetParam().keeps_markers ? "marker" : "nothing");
  EXPECT_TRUE(Save("again"));
  EXPECT_EQ(Read(), "again");
  Save("");
  EXPECT_EQ(Read(), GetParam().keeps_markers ? "marker" : "nothing");
}

TEST_P(StorageContract, KeepExistingLetsOnlyATileReplaceAMarker) {
  EXPECT_EQ(Read(), "nothing");
  if (GetParam().keeps_markers) {
    EXPECT_TRUE(Save("", nullptr, stfKeepExisting));
    // A marker counts as existing for another marker, though usually not for a tile.
    EXPECT_FALSE(Save("", nullptr, stfKeepExisting));
  }
  if (GetParam().marker_blocks_tile) {
    EXPECT_FALSE(Save("tile", nullptr, stfKeepExisting));
    // Clears the marker that stood in the way, so that the next save meets an empty place.
    Delete();
  }
  EXPECT_TRUE(Save("tile", nullptr, stfKeepExisting));
  EXPECT_FALSE(Save("other", nullptr, stfKeepExisting));
  EXPECT_FALSE(Save("", nullptr, stfKeepExisting));
  EXPECT_EQ(Read(), "tile");
}

TEST_P(StorageContract, RefusesAForeignContentType) {
  Save("tile");
  const auto save_png = [&] {
    storage_->SaveTile(kTile, kZoom, nullptr, kDate, services_.content_types->GetInfoByExt(".png"),
                       TBinaryData::Create("png"), 0);
  };
  // A storage that doesn't check the type is never given the foreign tile, so the last line holds
  // for it as well.
  if (GetParam().checks_content_type) {
    EXPECT_RAISES(save_png(), Exception, "Bad content type for this tile storage");
  }
  EXPECT_EQ(Read(), "tile");
}

TEST_P(StorageContract, DeletesAndAnnouncesOnlyWhatChanged) {
  Save("stays", nullptr, 0, kNeighbour);
  TileMessages messages(storage_->GetTileNotifier());
  EXPECT_EQ(Read(), "nothing");
  // Deleting what isn't there answers false and must stay silent, or listeners would redraw for
  // nothing.
  EXPECT_FALSE(Delete());
  EXPECT_THAT(messages.Take(), IsEmpty());

  // The second round deletes a marker, or another plain tile where markers aren't kept.
  for (const char* bytes : {"tile", GetParam().keeps_markers ? "" : "other"}) {
    Save(bytes);
    EXPECT_THAT(messages.Take(), ElementsAre("12/1234/2345"));
    EXPECT_NE(Read(), "nothing");
    EXPECT_TRUE(Delete());
    EXPECT_THAT(messages.Take(), ElementsAre("12/1234/2345"));
    EXPECT_EQ(Read(), "nothing");
  }
  EXPECT_EQ(Read(nullptr, kNeighbour), "stays");
}

TEST_P(StorageContract, KeepsVersions) {
  Save("old", "2012");
  Save("newer", "2013");
  // Even a storage that keeps one tile for all versions must give back the latest save.
  EXPECT_EQ(Read("2013"), "newer");
  if (!GetParam().keeps_versions_apart) return;

  EXPECT_EQ(Read("2012"), "old");
  EXPECT_EQ(StoreStringOf(Info("2012")->GetVersionInfo()), "2012");
  EXPECT_EQ(Read("2011"), "nothing");
  const std::vector<std::string> both{"2012", "2013"};
  EXPECT_THAT(ListVersions(),
              testing::UnorderedElementsAreArray(GetParam().lists_versions ? both : std::vector<std::string>()));
  EXPECT_TRUE(Delete("2013"));
  EXPECT_EQ(Read("2012"), "old");
}

TEST_P(StorageContract, MovesBetweenVersions) {
  Save("old", "1");
  ASSERT_EQ(storage_->GetAllowSetTileVersion(), GetParam().moves_versions);
  ASSERT_EQ(Move("1", "2"), GetParam().moves_versions);
  if (!GetParam().moves_versions) return;

  // The two reads are joined: "1" is now empty and "2" holds the tile.
  EXPECT_EQ(Read("1") + Read("2"), "nothingold");
  Save("newer", "3");
  TileMessages messages(storage_->GetTileNotifier());
  // Three refusals: the source is missing, source and target are the same, and the target is taken
  // without leave to replace. None may change a tile or send a message, so the one message below
  // belongs to the move that succeeds.
  EXPECT_FALSE(Move("1", "4"));
  EXPECT_FALSE(Move("2", "2", svfReplaceExisting));
  EXPECT_FALSE(Move("2", "3"));
  EXPECT_EQ(Read("2") + Read("3"), "oldnewer");
  EXPECT_TRUE(Move("2", "3", svfReplaceExisting));
  EXPECT_EQ(Read("2") + Read("3"), "nothingold");
  EXPECT_THAT(messages.Take(), ElementsAre("12/1234/2345"));
}

TEST_P(StorageContract, DescribesARectangle) {
  // It spans the border of folders and of database files.
  const TRect rect{1023, 2047, 1026, 2049};
  Save("tile", nullptr, 0, {1023, 2047});
  Save("tile", nullptr, 0, {1025, 2048});
  Save("", nullptr, 0, {1024, 2047});
  Save("outside", nullptr, 0, {1026, 2047});

  const Ref<ITileRectInfo> info = storage_->GetTileRectInfo(rect, kZoom, nullptr);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetTileRect(), rect);
  std::string picture;
  // The walk is one column wider than the rectangle asked for. The fourth sign in a row is
  // therefore "?", although a tile was saved at x 1026.
  const auto tiles = info->GetEnum(MakeRef<TTileIteratorByRect>(TRect{1023, 2047, 1027, 2049}));
  while (const auto tile = tiles->Next()) picture += "?.Tm"[static_cast<int>(tile->InfoType)];
  // Two rows of four: a tile, a marker, a missing tile and one outside, then two missing, a tile
  // and one outside.
  const std::string expected = GetParam().keeps_markers ? "Tm.?..T?" : "T..?..T?";
  EXPECT_EQ(picture, GetParam().reports_missing_tiles ? expected : ReplaceAll(expected, ".", "?"));
  if (GetParam().keeps_dates) {
    EXPECT_NEAR(info->GetTile({1025, 2048}).LoadDate, kDate, kSecond);
  }

  // The rectangle has no width, so there is nothing to describe.
  EXPECT_FALSE(storage_->GetTileRectInfo({5, 5, 5, 6}, kZoom, nullptr));
  if (!GetParam().cuts_rectangles) return;
  // Zoom 1 has two by two tiles, so the rectangle is cut to those.
  EXPECT_EQ(storage_->GetTileRectInfo({-5, -5, 9, 9}, 1, nullptr)->GetTileRect(), (TRect{0, 0, 2, 2}));
  // Zoom 12 is 4096 tiles wide, so this one fits the map and is refused for its size.
  EXPECT_FALSE(storage_->GetTileRectInfo({0, 0, 2049, 1}, kZoom, nullptr));
}

TEST_P(StorageContract, ScansEveryTile) {
  const char* version = GetParam().keeps_versions_apart ? "7" : "";
  Save("a", version);
  Save("b", version, 0, {5, 4000});
  Save("", version, 0, kNeighbour);
  // A storage that can't scan must return nil rather than an empty enumeration. Scan() relies on
  // that having been checked.
  ASSERT_EQ(static_cast<bool>(storage_->ScanTiles(true)), GetParam().scans);
  if (!GetParam().scans) return;

  std::multiset<std::string> expected{Format("12/1234/2345[%s]=a", version), Format("12/5/4000[%s]=b", version)};
  EXPECT_EQ(Scan(true), expected);
  if (GetParam().keeps_markers) expected.insert(Format("12/1235/2346[%s]=marker", version));
  EXPECT_EQ(Scan(false), expected);
}

TEST_P(StorageContract, ReadersSeeWholeTilesWhileAnotherThreadSaves) {
  // The lengths and letters differ, so a read that mixed two saves would match neither.
  const std::string tiles[] = {std::string(5000, 'a'), std::string(700, 'b')};
  Save(tiles[0]);
  std::atomic<bool> done{false};
  platform::Thread writer([&] {
    for (int i = 1; i <= 10; ++i) EXPECT_NO_THROW(Save(tiles[i % 2]));
    done = true;
  });
  EXPECT_TRUE(Eventually([&] {
    EXPECT_THAT(Read(), testing::AnyOfArray(tiles));
    // The flag is looked at after the read, so at least one read is checked even if the writer
    // finishes first.
    return done.load();
  }));
}

}  // namespace zav::test
