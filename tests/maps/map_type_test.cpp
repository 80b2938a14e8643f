#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "imaging/codecs/free_image_codec.h"
#include "maps/map_world.h"
#include "support/expect.h"
#include "support/fake_clock.h"
#include "support/sqlite_file.h"
#include "support/test_data.h"

namespace zav {
namespace {

constexpr TColor32 kRed = 0xFFFF0000;
constexpr TColor32 kGreen = 0xFF00FF00;
constexpr TPoint kTile{5, 3};
constexpr Zoom kZoom = 4;

class MapTiles : public testing::Test, public test::MapWorld {
 protected:
  void Open(const std::string& lines = "") { map_ = LoadMap("NameInCache=a\nCacheType=43\nExt=.png\n" + lines); }

  Ref<IBinaryData> Png(TColor32 color, int side = 256) const {
    return map_->GetBitmapSaver()->Save(*map_services.bitmaps->BuildEmptyClear({side, side}, color));
  }

  void Save(const Ref<IBinaryData>& data, const std::string& version = "") const {
    ASSERT_TRUE(map_->GetTileStorage()->SaveTile(kTile, kZoom, MakeRef<TMapVersionInfo>(version), 45000,
                                                 map_->GetContentType(), data, 0));
  }

  Ref<IBitmap32Static> Load(bool ignore_errors = false) const {
    return map_->LoadBitmapTile(kTile, kZoom, nullptr, ignore_errors, map_->GetCacheBitmap());
  }

  // As a draw asks.
  TColor32 LoadColor() const {
    const auto bitmap = Load(/*ignore_errors=*/true);
    return bitmap ? bitmap->Row(100)[100] : 0;
  }

  std::filesystem::path FileOf(const std::string& version = "") const {
    const std::string name =
        map_->GetTileStorage()->GetTileFileName(kTile, kZoom, MakeRef<TMapVersionInfo>(version), false);
    std::u8string native(name.begin(), name.end());
    std::ranges::replace(native, u8'\\', u8'/');
    return native;
  }

  // As another process writes the tile, in place, behind the storage's back. The date is kept when it is given.
  // Then comes a repaint that looks at the storage again.
  void Rewrite(const std::string& bytes, std::optional<std::filesystem::file_time_type> date = std::nullopt,
               const std::string& version = "") {
    WriteOutside(bytes, version);
    if (date) std::filesystem::last_write_time(FileOf(version), *date);
    Later();
  }
  void WriteOutside(const std::string& bytes, const std::string& version = "") const {
    std::filesystem::create_directories(FileOf(version).parent_path());
    std::ofstream(FileOf(version), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Past the time for which the map takes what the storage said of a hole or a stand-in.
  void Later() { clock_.Advance(TMapType::kLookHoldsMs); }

  test::FakeClock clock_;

  Ref<TMapType> map_;
};

// The file's name as SQLite takes it.
std::string Utf8(const std::filesystem::path& file) { return reinterpret_cast<const char*>(file.u8string().c_str()); }

// Holds the tile as a common tool writes such a file, which names the version of its format in every file.
void WriteForeignMBTiles(const std::filesystem::path& file, const std::string& tile) {
  std::filesystem::create_directories(file.parent_path());
  test::CreateMBTilesTables(Utf8(file));
  test::RunSql(Utf8(file),
               "INSERT INTO metadata VALUES ('name','a'),('type','overlay'),('description','a'),('version','1.1'),"
               "('format','png'),('bounds','-180,-85,180,85'),('minzoom','4'),('maxzoom','4')");
  test::RunSql(Utf8(file), Format("INSERT INTO tiles VALUES (%d,%d,%d,?1)", kZoom, kTile.X, kTile.Y), tile);
}

// Bytes that are no picture and that do not pack.
std::string Noise(size_t size) {
  std::minstd_rand random(7);
  std::string bytes(size, 0);
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

TEST_F(MapTiles, ATileOnDiskIsDecodedOnceAndReadingChangesNothing) {
  folder.Write(R"(cache_mobat\a\4\5\3.png)", test::ReadData("maps/data/red_over_green.png")->Text());
  Open();
  const auto before = folder.Contents();
  const auto bitmap = Load();
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Row(127)[0], kRed);
  EXPECT_EQ(bitmap->Row(128)[255], kGreen);
  EXPECT_EQ(Load(), bitmap);
  EXPECT_NE(map_->LoadBitmapTile(kTile, kZoom, nullptr, false, nullptr), bitmap);
  EXPECT_FALSE(map_->LoadBitmapTile({3, 5}, kZoom, nullptr, false, nullptr));
  EXPECT_EQ(folder.Contents(), before);
}

TEST_F(MapTiles, ATileOfAnotherSizeIsKeptAtTheGridsSize) {
  Open();
  Save(Png(kRed, 512));
  const auto bitmap = Load();
  EXPECT_EQ(bitmap->GetSize(), (TPoint{256, 256}));
  EXPECT_EQ(LoadColor(), kRed);
  EXPECT_EQ(Load(), bitmap) << "it was resampled again";
  const auto version = map_->GetVersionConfig()->GetVersion();
  EXPECT_EQ(map_->GetCacheBitmap()->TryLoadTileFromCache(kTile, kZoom, version), bitmap);
}

// In whole pixels the last column and row of zoom 23 end one short of the world's edge, 2^31.
TEST_F(MapTiles, TheLastTileOfTheDeepestZoomFitsTheGridAsItIs) {
  Open();
  constexpr Zoom kDeepest = 23;
  const auto version = map_->GetVersionConfig()->GetVersion();
  for (const TPoint tile : {TPoint{8388607, 8388607}, TPoint{8388607, 0}, TPoint{0, 8388607}}) {
    ASSERT_TRUE(map_->GetTileStorage()->SaveTile(tile, kDeepest, version, 45000, map_->GetContentType(), Png(kRed), 0));
    const auto bitmap = map_->LoadBitmapTile(tile, kDeepest, nullptr, false, map_->GetCacheBitmap());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap, map_->GetCacheBitmap()->TryLoadTileFromCache(tile, kDeepest, version)) << "it was resampled";
    EXPECT_EQ(bitmap->GetSize(), (TPoint{256, 256}));
  }
}

TEST_F(MapTiles, AMarkerIsNoTileAndBadBytesRaiseOnlyOnRequest) {
  Open();
  Save(nullptr);
  EXPECT_FALSE(Load());
  Save(TBinaryData::Create("no picture"));
  EXPECT_ANY_THROW(Load());
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  EXPECT_THAT(desktop.messages, testing::IsEmpty());
}

// Bytes that do not decode are tried once, until the storage reports that the tile changed or says other things of it.
TEST_F(MapTiles, ATileThatDoesNotDecodeIsADrawsHoleUntilItChanges) {
  Open();
  Save(TBinaryData::Create("no picture"));
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  Rewrite(std::string(Png(kGreen)->Text()));
  EXPECT_EQ(LoadColor(), kGreen);
  Save(TBinaryData::Create("no picture"));
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  EXPECT_THROW(Load(), EBitmapTileFreeImageLoader) << "a caller that asks for the error reads the tile again";
  Save(Png(kRed));
  EXPECT_EQ(LoadColor(), kRed);
}

// A packed cache tells the unpacked size with the bytes, and the packed one without: the hole takes what the storage
// says without them once, and holds.
TEST_F(MapTiles, AHoleHoldsWhileTheStorageSaysTheSameOfTheTile) {
  for (const bool packed : {false, true}) {
    SCOPED_TRACE(packed);
    Open(packed ? "TileCompressionMode=2" : "");
    const std::string picture(Png(kGreen)->Text());
    const std::string damaged = Noise(picture.size() + 100) + std::string(100000, 'x');
    Save(TBinaryData::Create(damaged));
    const auto size = std::filesystem::file_size(FileOf());
    ASSERT_EQ(size < damaged.size(), packed);
    for (int draw = 0; draw < 3; ++draw) EXPECT_FALSE(Load(/*ignore_errors=*/true));
    const auto date = std::filesystem::last_write_time(FileOf());
    Rewrite(picture + std::string(size - picture.size(), '\0'), date);
    EXPECT_FALSE(Load(/*ignore_errors=*/true)) << "the same size and date, so the same bytes";
    std::filesystem::last_write_time(FileOf(), date + std::chrono::seconds(10));
    Later();
    EXPECT_EQ(LoadColor(), kGreen);
  }
}

TEST_F(MapTiles, OnlyBytesThatDoNotDecodeMakeAHole) {
  Open();
  Save(Png(kRed));
  short_of_memory->failures = 1;
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  EXPECT_EQ(LoadColor(), kRed) << "a passing want of memory was remembered";
}

TEST_F(MapTiles, AHoleInADatabaseIsRepairedByAnotherProgram) {
  map_ = LoadMap("NameInCache=a\nCacheType=72\nExt=.png");
  WriteForeignMBTiles(FileOf(), "no picture");
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  test::RunSql(Utf8(FileOf()), "UPDATE tiles SET tile_data=?1", std::string(Png(kGreen)->Text()));
  Later();
  EXPECT_EQ(LoadColor(), kGreen);
}

// The file's tiles are of the version that it names, whichever was asked for; a later lookup finds them all the same.
TEST_F(MapTiles, ATileOfAFileThatNamesItsVersionIsDecodedOnce) {
  for (const bool show_previous : {false, true}) {
    map_ = LoadMap(Format("NameInCache=m%d\nCacheType=72\nExt=.png\nShowPrevVersion=%d", show_previous, show_previous));
    WriteForeignMBTiles(FileOf(), std::string(Png(kRed)->Text()));
    const auto info = map_->GetTileStorage()->GetTileInfo(kTile, kZoom, nullptr, tiwVersion);
    ASSERT_EQ(StoreStringOf(info->GetVersionInfo()), "1.1");
    const auto bitmap = Load();
    EXPECT_EQ(LoadColor(), kRed);
    EXPECT_EQ(Load(), bitmap) << show_previous;
  }
}

// It stands in for the tile missing in the version asked for, until another process, which tells nobody, stores one.
TEST_F(MapTiles, ATileOfAnOlderVersionNeverHidesOneStoredLaterInTheAskedVersion) {
  Open("VersionInCache=1\nVersion=2\nShowPrevVersion=1");
  Save(Png(kRed), "1");
  const auto stand_in = Load();
  EXPECT_EQ(LoadColor(), kRed);
  EXPECT_EQ(Load(), stand_in) << "it was decoded again";
  Rewrite(std::string(Png(kGreen)->Text()), std::nullopt, "2");
  const auto own = Load();
  EXPECT_EQ(LoadColor(), kGreen);
  EXPECT_EQ(Load(), own);
}

// A repaint looks at each hole and stand-in again, since another process tells nobody what it stores. What the storage
// said holds for a while, so that a repaint costs as much as one of tiles that are there; then the change shows.
TEST_F(MapTiles, WhatAnotherProcessDoesToAHoleOrAStandInShowsAfterASecond) {
  constexpr char kVersions[] = "\nVersionInCache=1\nVersion=2\nShowPrevVersion=1";
  Open();
  const std::string green(Png(kGreen)->Text());
  const struct {
    const char* what;
    std::string lines;
    std::function<void()> before, change;
    TColor32 shown, then;
  } kCases[] = {
      {"a hole in files", "", [] {}, [&] { WriteOutside(green); }, 0, kGreen},
      {"a stand-in in files", kVersions, [&] { Save(Png(kRed), "1"); }, [&] { WriteOutside(green, "2"); }, kRed,
       kGreen},
      {"a stand-in that goes", kVersions, [&] { Save(Png(kRed), "1"); }, [&] { std::filesystem::remove(FileOf("1")); },
       kRed, 0},
      {"a hole in an MBTiles file", "CacheType=72",
       [&] {
         WriteForeignMBTiles(FileOf(), green);
         test::RunSql(Utf8(FileOf()), "DELETE FROM tiles");
       },
       [&] {
         test::RunSql(Utf8(FileOf()), Format("INSERT INTO tiles VALUES (%d,%d,%d,?1)", kZoom, kTile.X, kTile.Y), green);
       },
       0, kGreen},
      {"a missing MBTiles file", "CacheType=72", [] {}, [&] { WriteForeignMBTiles(FileOf(), green); }, 0, kGreen},
  };
  int map = 0;
  for (const auto& [what, lines, before, change, shown, then] : kCases) {
    SCOPED_TRACE(what);
    map_ = LoadMap(Format("NameInCache=m%d\nExt=.png\n", ++map) + lines);
    before();
    for (const char* draw : {"a draw", "a repaint"}) EXPECT_EQ(LoadColor(), shown) << draw;
    change();
    clock_.Advance(TMapType::kLookHoldsMs - 1);
    EXPECT_EQ(LoadColor(), shown) << "the storage was asked again within the second";
    clock_.Advance(1);
    EXPECT_EQ(LoadColor(), then);
  }
}

// The map's storage tells the map of its own changes.
TEST_F(MapTiles, ChangesThroughTheMapsStorageToAHoleOrAStandInShowAtOnce) {
  Open("VersionInCache=1\nVersion=3\nShowPrevVersion=1");
  EXPECT_EQ(LoadColor(), 0u);
  Save(Png(kRed), "1");
  EXPECT_EQ(LoadColor(), kRed);
  Save(Png(kGreen), "2");
  EXPECT_EQ(LoadColor(), kGreen);
  ASSERT_TRUE(map_->GetTileStorage()->DeleteTile(kTile, kZoom, MakeRef<TMapVersionInfo>("2"), false));
  EXPECT_EQ(LoadColor(), kRed);
}

// There the tile-information cache holds the tiles: a look must take nothing from it, and remember nothing in it.
TEST_F(MapTiles, ARepaintLeavesARAMCacheAsItWas) {
  map_ = LoadMap("CacheType=9\nExt=.png");
  Save(TBinaryData::Create("no picture"));
  for (const char* draw : {"a draw", "a repaint"}) EXPECT_FALSE(Load(/*ignore_errors=*/true)) << draw;
  const auto kept = RefCast<ITileInfoWithData>(map_->GetTileStorage()->GetTileInfo(kTile, kZoom, nullptr, tiwData));
  ASSERT_TRUE(kept && kept->GetTileData());
  EXPECT_EQ(kept->GetTileData()->Text(), "no picture");
  Save(Png(kRed));
  EXPECT_EQ(LoadColor(), kRed);
}

TEST_F(MapTiles, NoStaleTileSurvivesAChangeOfVersionOrFolder) {
  Open("VersionInCache=1\nVersion=2\nShowPrevVersion=1");
  Save(Png(kRed), "1");
  EXPECT_EQ(LoadColor(), kRed);
  Save(Png(kGreen), "2");
  EXPECT_EQ(LoadColor(), kGreen);

  map_->GetVersionConfig()->SetVersion(MakeRef<TMapVersionInfo>("1"));
  EXPECT_FALSE(map_->GetCacheBitmap()->TryLoadTileFromCache(kTile, kZoom, MakeRef<TMapVersionInfo>("2")));
  EXPECT_EQ(LoadColor(), kRed);
  map_->GetStorageConfig()->SetNameInCache("b");
  EXPECT_FALSE(Load());
}

TEST_F(MapTiles, AnUnknownExtensionOrCacheTypeLeavesTheMapWithoutTiles) {
  map_ = LoadMap("NameInCache=a\nExt=.xyz");
  EXPECT_FALSE(map_->GetIsBitmapTiles() || map_->GetCacheBitmap() || map_->GetCacheVector());
  EXPECT_FALSE(Load(/*ignore_errors=*/true));

  map_ = LoadMap("NameInCache=a", "CacheType=258");
  EXPECT_FALSE(Load());
}

TEST_F(MapTiles, AVectorMapGetsAReaderAndACacheOfItsOwnKind) {
  map_ = LoadMap("NameInCache=a\nExt=.KML");
  EXPECT_FALSE(map_->GetIsBitmapTiles() || map_->GetCacheBitmap());
  EXPECT_THROW(Load(), EAssertionFailed);
  EXPECT_EQ(map_->GetMapDataUrlPrefix(), "zav://MapData/{00000001-0000-0000-0000-000000000000}/");
  ASSERT_TRUE(map_->GetCacheVector() && map_->GetVectorLoader() && map_->GetVectorDataFactory());
}

TEST_F(MapTiles, VersionsCanBeListedWhereTheCacheKeepsThem) {
  const auto map = LoadMap("NameInCache=a");
  EXPECT_FALSE(map->GetAllowListOfTileVersions());
  map_services.storage.cache_config->DefCache.Set(61);
  EXPECT_TRUE(map->GetAllowListOfTileVersions());
  EXPECT_TRUE(LoadMap("CacheType=2\nVersionInCache=1")->GetAllowListOfTileVersions());
}

}  // namespace
}  // namespace zav
