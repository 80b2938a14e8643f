// What another process does where the built DLL draws holes and stand-ins: each repaint looks at them again, but takes
// what it saw for a second, so the change shows at the first repaint after that.

#include <filesystem>

#include "maps/map_type.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

class OtherWriters : public Scene {
 protected:
  // Long enough for what the map saw to have gone, and for files written now to have their times.
  static void WaitForTheNextLook() { Sleep(TMapType::kLookHoldsMs + 100); }
};

TEST_F(OtherWriters, ShowAtARepaintASecondLater) {
  constexpr char kVersions[] = "VersionInCache=1\nVersion=2\nShowPrevVersion=1";
  constexpr int kStandIn = 1;  // The edition of the stand-ins, which the tiles of the asked version are not.
  const struct {
    const char* what;
    int map;
    std::string params;
    std::function<void()> before, change;
    std::optional<int> shown, then;  // The edition of the tiles, or nothing for holes.
  } kCases[] = {
      {"holes that another process fills", 2, "", [] {}, [&] { installed_.AddTiles("map2", kHomeTiles); }, std::nullopt,
       0},
      {"stand-ins for tiles that another process stores", 3, kVersions,
       [&] { installed_.AddTiles("map3\\v1", kHomeTiles, kLowestZoom, ".png", kStandIn); },
       [&] { installed_.AddTiles("map3\\v2", kHomeTiles); }, kStandIn, 0},
      {"stand-ins that another process deletes", 4, kVersions,
       [&] { installed_.AddTiles("map4\\v1", kHomeTiles, kLowestZoom, ".png", kStandIn); },
       [&] { std::filesystem::remove_all(installed_.Path("cache\\map4\\v1")); }, kStandIn, std::nullopt},
  };
  for (const auto& one : kCases) installed_.AddMap(one.map, one.params);
  Editor& editor = Start();
  for (const auto& [what, map, params, before, change, shown, then] : kCases) {
    SCOPED_TRACE(what);
    before();
    ASSERT_EQ(editor.Toggle(kFirstMapSwitch + map - 1, true), S_OK);
    const auto shows = [&](std::optional<int> edition) {
      return edition ? ShowsTiles(Painted(), kHomeTiles, {}, *edition) : ShowsTiles(Painted(), {});
    };
    EXPECT_TRUE(shows(shown));
    EXPECT_TRUE(shows(shown)) << "a repaint";
    change();
    WaitForTheNextLook();
    EXPECT_TRUE(shows(then));
  }
}

}  // namespace
}  // namespace zav::test
