/*
 * Tests terrain heights from two sources: grid files described by sections of an ini file, and
 * cache libraries that the provider list offers by itself. The fixture writes the ini into a
 * temporary folder, builds a list from it and fetches providers by GUID. Heights are compared with
 * known values, and unreadable data has to give kNoElevation rather than a wrong number.
 */
#include "core/text/format.h"
#include "core/text/text_encoding.h"
#include "settings/terrain_config.h"
#include "support/expect.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "terrain/terrain_provider_list.h"

namespace zav {
namespace {

// From gdallocationinfo; see data/make.sh.
constexpr std::pair<TDoublePoint, float> kHeights[] = {
    {{37.3, 55.8}, 311},
    {{-70.7, -33.2}, -858},
    {{-0.7, 0.8}, -124},
    {{0.3, -0.2}, -115},
};
constexpr char kGuid[] = "{AAAAAAAA-0000-0000-0000-000000000000}";

class Terrain : public testing::Test {
 protected:
  Ref<ITerrainProviderList> List(const std::string& ini) {
    // Written before the list is made, which takes its grid sections from this file.
    folder_.Write("ZAVTerrain.ini", EncodeText(ini, TextEncoding::kUtf8));
    return MakeRef<TTerrainProviderListSimple>(MakeRef<TProjConverterFactory>(), caches_, base_);
  }

  // The first of two equal keys counts, so `keys` override the rest.
  Ref<ITerrainProvider> Grid(const std::string& keys) {
    // The defaults describe a grid of 5 by 5 samples in the fixture folder; a test changes one of
    // them by naming the same key in `keys`.
    const auto list = List(Format("[Grid]\n%s\nGUID=%s\nEnabled=1\nSamplesCount=5\nLinesCount=5\nFolder=%s", keys,
                                  kGuid, test::DataPath("terrain/data/")));
    return list->Get(StringToGUID(kGuid))->GetProvider();
  }

  // The order of the members matters: base_ takes the path of folder_, and caches_ is built on
  // base_.
  const test::TempFolder folder_;
  const Ref<IPathConfig> base_ = MakeRef<TPathConfig>("", folder_.Path());
  const Ref<IGlobalCacheConfig> caches_ = MakeRef<TGlobalCacheConfig>(base_);
};

// ByteOrder=1 swaps the bytes from the order of the file: little-endian for a raw grid, as its header says for a TIFF.
TEST_F(Terrain, GridsAgreeWithGdalInEveryHemisphereAndByteOrder) {
  const std::pair<const char*, bool> cases[] = {{"Suffix=.bil", false},
                                                {"Suffix=.hgt\nByteOrder=1", false},
                                                {"Suffix=.TIF", false},
                                                {"Suffix=.big.tif", false},
                                                {"Suffix=.bil\nByteOrder=1", true},
                                                {"Suffix=.tif\nByteOrder=1", true},
                                                {"Suffix=.big.tif\nByteOrder=1", true}};
  for (const auto& [keys, swapped] : cases) {
    const auto grid = Grid(keys);
    for (const auto& [point, height] : kHeights) {
      // A negative float must become a signed integer first, as its direct conversion to an
      // unsigned type is undefined.
      const auto bits = static_cast<uint16_t>(static_cast<int16_t>(height));
      // For example, 311 is 0x0137 and reads as 0x3701 = 14081 when swapped; -858 is 0xFCA6 and
      // reads as 0xA6FC = -22788.
      const auto read = static_cast<int16_t>(swapped ? static_cast<uint16_t>(bits << 8 | bits >> 8) : bits);
      EXPECT_EQ(grid->GetPointElevation(point, 0), read) << keys;
    }
  }
}

TEST_F(Terrain, WhatCannotBeReadHasNoElevation) {
  // The point {0.3, -0.2} lies in the cell whose south-west corner is 1 degree south and 0 degrees
  // east, hence the file S01E000.
  const auto [point, height] = kHeights[3];
  // A TIFF cut off after 100 bytes, placed in the test's own folder and not among the fixtures.
  folder_.Write("S01E000.tif", test::ReadData("terrain/data/S01E000.tif")->Text().substr(0, 100));
  // Each entry spoils one thing in a grid that otherwise works, such as a size that does not match
  // the file. The last one declares the true height, -115, to be the void value, so a sample that
  // is read correctly still counts as missing.
  for (const std::string& keys : std::initializer_list<std::string>{
           "Suffix=.missing", "Suffix=.packed.tif", "Suffix=.wide.tif", "Suffix=.strip.tif",
           "Suffix=.tif\nFolder=", "Suffix=.tif\nLinesCount=6", "Suffix=.bil\nSamplesCount=500",
           "Suffix=.bil\nLinesCount=0", "Suffix=.bil\nEnabled=0", Format("Suffix=.bil\nVoidValue=%g", height)}) {
    EXPECT_EQ(Grid(keys)->GetPointElevation(point, 0), kNoElevation) << keys;
  }
  // NaN fails every ordered comparison, so a range check written as "outside if less or greater"
  // would let it through.
  EXPECT_EQ(Grid("Suffix=.bil")->GetPointElevation({NAN, 0}, 0), kNoElevation);
  EXPECT_FALSE(Grid("SamplesCount=0")->GetAvailable());
}

TEST_F(Terrain, TheListSkipsBadSectionsAndKeepsItsOwnProviders) {
  // Two sections have no usable GUID and one repeats the GUID of a cache provider. Only the last
  // is added, after the list's own two, and its section name serves as the caption.
  const auto list = List(Format("[Bad]\nGUID=x\n[Empty]\n[Twin]\nGUID=%s\n[Высоты]\nGUID=%s",
                                GUIDToString(kTerrainProviderGeoCacher), kGuid));
  std::vector<std::string> captions;
  for (const TGUID& guid : list->GetGUIDEnum()) captions.push_back(list->Get(guid)->GetCaption());
  EXPECT_THAT(captions, testing::ElementsAre("GoogleEarth", "GeoCacher", "Высоты"));
  EXPECT_FALSE(list->Get(kTerrainProviderGeoCacher)->GetProvider()->GetAvailable());
}

TEST_F(Terrain, AnUnreadableListOfGridsLeavesTheCacheProviders) {
  // The section has a valid GUID, so only the failing open can keep it out of the list.
  folder_.Write("ZAVTerrain.ini", Format("[Grid]\nGUID=%s\nEnabled=1\nSamplesCount=5", kGuid));
  test::FaultyFiles files;
  // Set before the list is made, so that its reading of the ini fails.
  files.fail_open = true;
  const auto list = MakeRef<TTerrainProviderListSimple>(MakeRef<TProjConverterFactory>(), caches_, base_);
  EXPECT_TRUE(list->Get(kTerrainProviderGoogleEarth));
  EXPECT_FALSE(list->Get(StringToGUID(kGuid)));
}

// The stand-ins answer 100 times the zoom plus the length of the cache path.
TEST_F(Terrain, ACacheLibraryIsAskedDownTheEvenZoomsAndFollowsItsPath) {
  const auto provider = List("")->Get(kTerrainProviderGoogleEarth)->GetProvider();
  // Subscribed before the paths change, so that both changes are counted.
  test::Notifications changes(provider->GetStateChangeNotifier());
  // 608 is 6 * 100 + 8: an answer from zoom 6 with a cache path of 8 characters. The next point
  // gets its answer from zoom 4, and a request for zoom 1 is answered from zoom 2.
  EXPECT_EQ(provider->GetPointElevation({-10, 50}, 15), 608);
  EXPECT_EQ(provider->GetPointElevation({10, 50}, 15), 408);
  EXPECT_EQ(provider->GetPointElevation({10, 50}, 1), 208);
  EXPECT_RAISES(provider->GetPointElevation({10, -85}, 2), Exception, "GetElevation");

  caches_->GECachePath->SetPath("abc");
  // The same point and zoom now end in 3, the length of "abc", so the provider made earlier uses
  // the new path.
  EXPECT_EQ(provider->GetPointElevation({-10, 50}, 15), 603);
  caches_->GECachePath->SetPath("refused");
  EXPECT_EQ(provider->GetPointElevation({-10, 50}, 15), kNoElevation);
  // One notification for each SetPath, the refused path included.
  EXPECT_EQ(changes.Take(), 2);
}

}  // namespace
}  // namespace zav
