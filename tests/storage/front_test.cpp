/*
 * Checks how one storage front behaves while the storage behind it is swapped. The tests open the
 * front, change the map's or the global settings, and look at file names, reads and notices. A
 * change that matters makes the front build a new storage, while its notifiers and the version
 * settings carry on. A build that fails leaves a disabled front that answers nothing.
 */
#include "platform/thread.h"
#include "storage/storage_fixture.h"

namespace zav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Front : public StorageFixture {
 protected:
  std::string TopTileName() { return storage_->GetTileFileName({0, 0}, 0, nullptr, false); }
  bool IsDisabled() { return storage_->GetState()->GetStatic()->GetReadAccess() == TAccessState::kDisabled; }
};

TEST_F(Front, FollowsTheSettings) {
  settings_.CacheTypeCode = kCacheTypeDefault;
  Open();
  TileMessages messages(storage_->GetTileNotifier());
  EXPECT_EQ(TopTileName(), folder_.Path(R"(cache\map\z1\0\x0\0\y0.jpg)"));
  services_.cache_config->DefCache.Set(kCacheTypeGM);
  EXPECT_EQ(TopTileName(), folder_.Path(R"(cache_gmt\map\z0\0\0.jpg)"));
  services_.cache_config->GMTilesPath->SetPath("moved");
  EXPECT_EQ(TopTileName(), folder_.Path(R"(moved\map\z0\0\0.jpg)"));
  // Change() joins both settings in one rebuild, hence three "all" messages for four changed
  // values.
  config_->Change([&] {
    config_->SetNameInCache(folder_.Path("absolute"));
    config_->CacheTypeCode.Set(kCacheTypeMobAt);
  });
  EXPECT_EQ(TopTileName(), folder_.Path(R"(absolute\0\0\0.jpg)"));
  EXPECT_THAT(messages.Take(), ElementsAre("all", "all", "all"));

  // Neither needs a new storage: the map now has a type of its own, so DefCache no longer counts.
  config_->MemCacheTTL.Set(5);
  services_.cache_config->DefCache.Set(kCacheTypeES);
  EXPECT_THAT(messages.Take(), IsEmpty());

  settings_.CacheTypeCode = kCacheTypeDBMS;
  EXPECT_EQ(LocateStorage(*services_.cache_config, settings_).path, "map");
}

TEST_F(Front, ARebuildForgetsTilesButKeepsListenersAndVersionSettings) {
  settings_.CacheTypeCode = kCacheTypeRAM;
  settings_.IsVersioned = true;
  version_config_->SetShowPrevVersion(true);
  Open();
  Save("tile");
  // Listeners may call back.
  std::vector<std::string> seen;
  const TileSubscription on_tiles(storage_->GetTileNotifier(), [&](IInterface*) { seen.push_back(Read("2")); });
  const Subscription on_state(storage_->GetState()->GetChangeNotifier(), [&] { seen.push_back("state " + Read()); });
  config_->SetNameInCache("other");
  EXPECT_EQ(Read(), "nothing");
  config_->CacheTypeCode.Set(99);
  config_->CacheTypeCode.Set(kCacheTypeZAV);
  // The listener's look for "2" finds version "1", because ShowPrevVersion outlived the rebuilds.
  Save("older", "1");
  // State listeners hear before tile listeners. The rename leaves the state as it was, so only the
  // two type changes add a "state" entry.
  EXPECT_THAT(seen, ElementsAre("nothing", "state nothing", "nothing", "state nothing", "nothing", "older"));
}

TEST_F(Front, AFailedBuildAnswersNothing) {
  const std::function<void(TileStorageSettings&)> faults[] = {
      [](auto& settings) { settings.CacheTypeCode = 258; },
      [](auto& settings) { settings.CacheTypeCode = kCacheTypeGE; },
      [](auto& settings) { settings.TileFileExt = ".what"; },
      [](auto& settings) { settings.TileCompressionMode = 1; },
      [](auto& settings) {
        // The RAM type keeps its tiles in the memory cache, so without one there is nothing to
        // build on.
        settings.CacheTypeCode = kCacheTypeRAM;
        settings.UseMemCache = false;
      },
  };
  const TileStorageSettings sound = settings_;
  for (const auto& fault : faults) {
    fault(settings_ = sound);
    Open();
    EXPECT_TRUE(IsDisabled());
    EXPECT_FALSE(Info() || Save("tile") || Delete() || storage_->ScanTiles(false));
    EXPECT_EQ(TopTileName(), "");
    EXPECT_EQ(storage_->GetCoordConverter(), sound.CoordConverter);
  }
}

TEST_F(Front, RebuildsWhileAnotherThreadReads) {
  Open();
  Save("first");
  config_->SetNameInCache("second");
  Save("second");
  std::atomic<bool> done{false};
  platform::Thread changer([&] {
    for (int i = 0; i < 200; ++i) config_->SetNameInCache(i % 2 ? "map" : "second");
    done = true;
  });
  while (!done) {
    storage_->ClearMemCache();
    // Both names hold a tile at kTile, so "nothing" would mean that a read fell between two
    // storages.
    EXPECT_THAT(Read(), testing::AnyOf("first", "second"));
  }
}

}  // namespace
}  // namespace zav::test
