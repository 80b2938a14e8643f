/*
 * Checks tile storages whose answers come from dynamically loaded libraries. The fixture reaches
 * them in two ways: Use fills the settings and then opens storage_, while Dbms builds a separate
 * storage from the path and library name that select a scenario. Reads through a library that is
 * missing or lacks its functions come back empty, while saves raise an error. Other tests call the
 * loader, CacheLibrary and the JPEG comment finder directly.
 */
#include <filesystem>

#include "core/io/path.h"
#include "platform/library.h"
#include "storage/external/cache_library.h"
#include "storage/external/tile_storage_dbms.h"
#include "storage/external/tile_storage_dll.h"
#include "storage/storage_contract.h"

namespace zav::test {
namespace {

using testing::ElementsAre;

INSTANTIATE_TEST_SUITE_P(DBMS, StorageContract,
                         testing::Values(StorageKind{.code = kCacheTypeDBMS,
                                                     .is_versioned = true,
                                                     .checks_content_type = false,
                                                     .marker_blocks_tile = true,
                                                     .reports_missing_tiles = false,
                                                     .cuts_rectangles = false,
                                                     .persists = false}));

class Outside : public StorageFixture {
 protected:
  void Use(int code, const char* name = "map", int epsg = 4326) {
    settings_.CacheTypeCode = code;
    settings_.NameInCache = name;
    settings_.CoordConverter = Converter(epsg);
    Open();
  }

  Ref<TTileStorageDBMS> Dbms(const char* path, const char* library = "ulvarn.dll") {
    return MakeRef<TTileStorageDBMS>(
        StorageSetup{version_config_->GetVersionFactory(), settings_.CoordConverter, ContentType(), nullptr, path},
        TTileStorageDBMS::Options{
            .content_types = services_.content_types, .time_notifier = time_notifier_, .library_name = library});
  }

  bool SaveTo(TTileStorageDBMS& dbms) {
    return dbms.SaveTile({}, 0, nullptr, kDate, nullptr, TBinaryData::Create("x"), 0);
  }
};

TEST_F(Outside, ACacheLibraryAnswersThroughItsCallbacks) {
  Use(kCacheTypeGE);
  const auto info = [&](int x) { return storage_->GetTileInfo({x, 0}, 5, Version("1"), kWantsEverything); };
  EXPECT_EQ(Describe(info(0)) + Describe(info(2)) + Describe(info(3)), "hi!!markernothing");
  EXPECT_EQ(info(0)->GetLoadDate(), 40005);
  // Tile 0 is flagged as the requested version, "1"; tile 1 is not, so the library's own "77"
  // stands, and the two join to "177".
  EXPECT_EQ(info(0)->GetVersionInfo()->GetStoreString() + info(1)->GetVersionInfo()->GetStoreString(), "177");
  EXPECT_EQ(storage_->GetTileInfo({0, 0}, 5, nullptr, tiwSize)->GetSize(), 4u);
  EXPECT_THAT(ListVersions(), ElementsAre("10", "9"));

  std::string picture;
  const auto rect = storage_->GetTileRectInfo({10, 3, 14, 4}, 5, nullptr);
  for (int x = 10; x < 14; ++x) picture += "?.Tm"[static_cast<int>(rect->GetTile({x, 3}).InfoType)];
  // Column 10 is reported as a tile and then as a marker, and the tile stays; column 13 is never
  // reported, so it remains unknown.
  EXPECT_EQ(picture, "Tm.?");
  EXPECT_FALSE(storage_->GetTileRectInfo({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 5, nullptr));
  EXPECT_THROW(Save("tile"), EAbort);

  info(4);
  EXPECT_FALSE(info(0));
}

TEST_F(Outside, WithoutItsLibraryACacheIsEmpty) {
  Use(kCacheTypeGC);
  EXPECT_EQ(Read(nullptr, {0, 0}), "nothing");
  EXPECT_FALSE(storage_->GetTileRectInfo({0, 0, 1, 1}, 5, nullptr));
  EXPECT_THAT(ListVersions(), ElementsAre());

  const auto dbms = Dbms("map", "missing.dll");
  EXPECT_FALSE(dbms->GetTileInfo({}, 0, nullptr, kWantsEverything)->IsStored());
  EXPECT_FALSE(dbms->ScanTiles(false) || dbms->DeleteTile({}, 0, nullptr, false));
  EXPECT_THROW(SaveTo(*dbms), EETSNoRoutine);
}

TEST_F(Outside, ALibraryInTheWorkingFolderIsNeverLoaded) {
  namespace fs = std::filesystem;
  const auto path = [](const std::string& name) {
    const std::string slashed = ReplaceAll(name, "\\", "/");
    return fs::path(std::u8string(slashed.begin(), slashed.end()));
  };
  const std::string planted = folder_.Path("planted.dll");
  // A copy of a library that does load, so the refusal below can only come from where it lies.
  fs::copy_file(path(ExtractFilePath(platform::HostFileName()) + "ulvarn.dll"), path(planted));
  const fs::path before = fs::current_path();
  fs::current_path(path(planted).parent_path());
  EXPECT_FALSE(platform::Library::LoadByName("planted.dll"));
  // The working folder belongs to the whole process, so it is put back before later tests run; the
  // EXPECT above, unlike an ASSERT, lets a failure still reach this line.
  fs::current_path(before);
  EXPECT_TRUE(platform::Library::Load(planted));
}

TEST_F(Outside, ALibraryWithoutTheEntryPointsIsNeverCalled) {
  const auto dbms = Dbms("map", "ombrix.dll");
  EXPECT_FALSE(dbms->GetTileInfo({}, 0, nullptr, kWantsEverything)->IsStored());
  EXPECT_THROW(SaveTo(*dbms), EETSNoRoutine);
}

TEST_F(Outside, ALibraryThatFailsToStartIsNeverCalledAgain) {
  // Loading a library twice yields the same module, so the counter read through this handle is the
  // one that CacheLibrary's calls would reach.
  const auto unready = platform::Library::LoadByName("unready.dll");
  using Counter = int ZAV_STDCALL();
  Counter* stray_calls = nullptr;
  ASSERT_TRUE(unready && unready->Bind(stray_calls, "StrayCalls"));
  for (const auto use : {CacheLibrary::Use::kImagery, CacheLibrary::Use::kTerrain}) {
    CacheLibrary library("unready.dll", use, [](bool) {});
    TArrayOfTileInfoShortInternal items(1);
    // Each call is made only while those before it return false, so a pass means that all four
    // were tried.
    EXPECT_FALSE(library.SetPath(folder_.Path("map")) || library.QueryTile({}, 5, Version("1"), true) ||
                 library.QueryTerrainTile({}, 5) || library.QueryTileRectInfo({0, 0, 1, 1}, 5, nullptr, items));
    EXPECT_THAT(library.EnumTileVersions({}, 5, nullptr), ElementsAre());
  }
  EXPECT_EQ(stray_calls(), 0);
}

TEST_F(Outside, AnInvertedOrHugeRectangleHasNoInformation) {
  // One is inverted, one has 2^32 tiles, a count that wraps to 0 in 32 bits, and one is 4294967295
  // wide, which overflows an int.
  for (const TRect rect : {TRect{9, 9, 1, 1}, TRect{0, 0, 65536, 65536}, TRect{INT32_MIN, 0, INT32_MAX, 1}}) {
    EXPECT_FALSE(Dbms("map")->GetTileRectInfo(rect, 23, nullptr));
  }
}

TEST(JpegComment, LiesWhollyInsideTheData) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero byte inside the literal. Length 3 fits the three bytes left; the
  // next case claims 4 of 3, and the last ends within the length itself.
  EXPECT_EQ(AsText(FindJpegComment(AsBytes("x\xFF\xD8\xFF\xFE\0\3hi!"sv)).value()), "hi!");
  EXPECT_FALSE(FindJpegComment(AsBytes("\xFF\xD8\xFF\xFE\0\4hi!"sv)));
  EXPECT_FALSE(FindJpegComment(AsBytes("\xFF\xD8\xFF\xFE\0"sv)));
}

TEST_F(Outside, TheDatabasesCodesBecomeErrorsAndNoCallRepeatsForEver) {
  EXPECT_THROW(SaveTo(*Dbms("dead")), EETSDeadConnection);
  EXPECT_THROW(SaveTo(*Dbms("4\\\\")), EETSNoSpaceAvailable);
  EXPECT_RAISES(SaveTo(*Dbms("99")), EETSFailed, "Failed to save to external tile storage: error 99");
  // The code that gave EETSFailed on a save is EETSCriticalError on a read.
  EXPECT_RAISES(Dbms("99")->GetTileInfo({}, 0, nullptr, 0), EETSCriticalError, "external tile storage (99)");
  EXPECT_THROW(Dbms("1")->GetTileInfo({}, 0, nullptr, 0), EETSCriticalError);

  const auto dropping = Dbms("21");
  EXPECT_THROW(SaveTo(*dropping), EETSDeadConnection);
  EXPECT_FALSE(dropping->GetTileInfo({}, 0, nullptr, 0)->IsStored());
  // One failed save and one empty read leave the count at 4, so retries on a dropped connection
  // end.
  EXPECT_EQ(dropping->ExecOption("calls", "", 0)->text, "4");
}

TEST_F(Outside, AnIdleDatabaseIsSynchronisedAndAReleasedOneNever) {
  auto dbms = Dbms("map");
  SaveTo(*dbms);
  time_notifier_->Notify(1);
  // Comes 300,000 after the first notification with no use between, which is enough to count as
  // idle.
  time_notifier_->Notify(300'001);
  EXPECT_EQ(dbms->ExecOption("calls", "", 0)->text, "201");
  SaveTo(*dbms);
  time_notifier_->Notify(400'000);
  dbms = nullptr;
  // The gap is longer than the idle one above, but the storage is gone; nothing is compared, and
  // this call only has to return.
  time_notifier_->Notify(800'000);
}

}  // namespace
}  // namespace zav::test
