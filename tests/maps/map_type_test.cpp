#include "maps/map_world.h"
#include "support/expect.h"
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

  TColor32 LoadColor() const {
    const auto bitmap = Load();
    return bitmap ? bitmap->Row(100)[100] : 0;
  }

  Ref<TMapType> map_;
};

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

TEST_F(MapTiles, ATileOfAnotherSizeIsCachedAsItIsAndFittedToTheGrid) {
  Open();
  Save(Png(kRed, 512));
  for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(Load()->GetSize(), (TPoint{256, 256}));
  EXPECT_EQ(LoadColor(), kRed);
  const auto version = map_->GetVersionConfig()->GetVersion();
  EXPECT_EQ(map_->GetCacheBitmap()->TryLoadTileFromCache(kTile, kZoom, version)->GetSize(), (TPoint{512, 512}));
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

// Bytes that do not decode are tried once, until the storage reports that the tile changed.
TEST_F(MapTiles, ATileThatDoesNotDecodeIsNotDecodedAgainForADraw) {
  Open();
  Save(TBinaryData::Create("no picture"));
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  folder.Write(R"(cache_mobat\a\4\5\3.png)", Png(kGreen)->Text());  // Behind the storage's back.
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
  EXPECT_EQ(LoadColor(), kGreen) << "a caller that asks for the error reads the tile again";
  Save(TBinaryData::Create("no picture"));
  EXPECT_FALSE(Load(/*ignore_errors=*/true));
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
