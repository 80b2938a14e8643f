// Attempts to take the editor down through the built DLL. All randomness has a fixed seed.

#include <cmath>
#include <random>

#include "archive/archive_factory.h"
#include "core/text/format.h"
#include "core/text/text.h"
#include "plugin/support/filled_caches.h"
#include "plugin/support/scene.h"
#include "support/win32/process_census.h"

namespace zav::test {
namespace {

// One generator serves a whole test, so an extra random draw changes all the damage and calls
// after it. GoogleTest builds a new fixture for each test, so each one starts again from the same
// seed, whichever tests ran before it.
class Robustness : public Scene {
 protected:
  // Gives 0 to limit - 1. The limit must not be 0, as the remainder would then divide by zero.
  int Below(size_t limit) { return static_cast<int>(random_() % limit); }

  template <class T>
  T OneOf(std::initializer_list<T> values) {
    return values.begin()[Below(values.size())];
  }

  // Half of the changes fall into the first bytes, where the headers are.
  std::string Damaged(std::string bytes) {
    // Makes one to four changes. A change can cut the text down to nothing, and Below(0) must not
    // be called then, hence the check for empty bytes.
    for (int changes = 1 + Below(4); changes > 0 && !bytes.empty(); --changes) {
      // The minimum keeps the position inside texts shorter than 64 or 700 bytes. For 5000 bytes
      // the position is below 5000 in half of the cases, otherwise below 64 or below 700.
      const size_t at = Below(Below(2) ? bytes.size() : std::min<size_t>(bytes.size(), OneOf({64, 700})));
      // The first four cases have one chance in eight each, so half of the changes overwrite a
      // single byte.
      switch (Below(8)) {
        case 0:
          bytes.resize(at);
          break;
        case 1:
          bytes.erase(at, 1 + Below(40));
          break;
        case 2:
          // Read as a 32-bit number these are -1 and the largest signed value in big-endian and in
          // little-endian order. None holds a zero byte, so each goes in at its full length. Near
          // the end fewer than four bytes are replaced and the text grows.
          bytes.replace(at, 4, OneOf({"\xFF\xFF\xFF\xFF", "\x7F\xFF\xFF\xFF", "\xFF\xFF\xFF\x7F"}));
          break;
        case 3:
          bytes.replace(at, 2, 2, '\0');
          break;
        default:
          bytes[at] = static_cast<char>(random_());
      }
    }
    return bytes;
  }

  // Surviving is not enough: the plugin must still draw correctly. The view, the shift, the zoom
  // and the map are all set again, because the calls before may have changed any of them.
  void ExpectTheGoodMapToDraw() {
    editor_->view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize);
    editor_->Toggle(kResetSwitch, true);
    editor_->Toggle(kFirstZoomSwitch, true);
    editor_->Toggle(kFirstMapSwitch, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
  }

  std::mt19937 random_{1};
};

// The good map keeps the first map switch, so package map + 2 has the switch kFirstMapSwitch + 1 +
// map.
TEST_F(Robustness, AThousandDamagedTilesOfEachFormat) {
  const std::string extensions[] = {".png", ".jpg", ".gif", ".bmp"};
  for (int map = 0; map < 4; ++map) installed_.AddMap(map + 2, "Ext=" + extensions[map]);
  Editor& editor = Start();
  for (int map = 0; map < 4; ++map) {
    const std::string good = EncodeTile(kHomeTile, extensions[map]);
    editor.Toggle(kFirstMapSwitch + 1 + map, true);
    // Ten views of ten by ten tiles, each at a quarter of its size.
    int drawn = 0;
    // Each view has ten rows of its own, so no tile of an earlier view can be drawn in place of a
    // damaged one.
    for (int top = 1000; top < 1100; top += 10) {
      for (int i = 0; i < 100; ++i) {
        const std::string name = Installation::TileName({i % 10, top + i / 10}, kLowestZoom, extensions[map]);
        installed_.Write(Format("cache\\map%d", map + 2) + name, Damaged(good));
      }
      // At this scale a tile of 256 pixels takes 32, so ten of them fill the 320 pixels of a side.
      editor.view = View::AtTile({0, top}, kLowestZoom, {320, 320}).Scaled(0.125);
      Painted();
      // Looks at the middle of each tile: number 37 is in column 7 and row 3, so its pixel is
      // (240, 112). It stays blank if the tile did not decode.
      for (int i = 0; i < 100; ++i) drawn += canvas_.At({i % 10 * 32 + 16, i / 10 * 32 + 16}) != kBlank;
    }
    // Some tiles must decode and some must fail. With none or all of them drawn, the damage would
    // be too strong or too weak to test the decoder.
    EXPECT_THAT(drawn, testing::AllOf(testing::Gt(0), testing::Lt(1000))) << extensions[map];
  }
  ExpectTheGoodMapToDraw();
}

// Even numbers from 2 to 198 become package folders, and the odd ones after them become zip
// archives, whose bytes are damaged as a whole.
TEST_F(Robustness, DamagedPackages) {
  const std::string icon = Canvas({18, 18}, 0x336699).Encode(".bmp");
  constexpr char kKeys[] =
      "projection=2\nsradiusa=6378137\nsradiusb=6356752\nCacheType=2\nVersion=5\nZoomList=1-9,12\nUseMemCache=1\n"
      "MemCacheCapacity=100\nIteratorSubRectSize=2,2\nCutCountX=2\nCutCountY=2\nNameInCache=map1";
  for (int map = 2; map < 200; map += 2) {
    installed_.Write(Format("Maps\\%d.zmp\\params.txt", map), Damaged(Installation::Params(map, kKeys)));
    installed_.Write(Format("Maps\\%d.zmp\\18.bmp", map), Damaged(icon));
    std::vector<uint8_t> zip;
    const Ref<IArchiveWriter> writer = MakeRef<TArchiveReadWriteFactory>()->CreateZipWriterByStream(zip);
    writer->AddFile(TBinaryData::Create(Installation::Params(map + 1, kKeys)), "params.txt", 45000);
    writer->AddFile(TBinaryData::Create(icon), "24.bmp", 45000);
    writer->Finish();
    installed_.Write(Format("Maps\\%d.zmp", map + 1), Damaged(std::string(AsText(zip))));
  }
  Editor& editor = Start();
  // Both bounds matter: many packages must load in spite of the damage, and others must be
  // refused.
  EXPECT_THAT(editor.SwitchCount(), testing::AllOf(testing::Gt(30), testing::Lt(200)));
  EXPECT_THAT(installed_.dialogs.seen, testing::Not(testing::IsEmpty()));
  int good_map = -1;
  for (int index = kFirstMapSwitch; index < editor.SwitchCount(); ++index) {
    // The good map is looked up by name because its index is not known beforehand. The first match
    // counts, as damage may turn another name into the same one.
    if (editor.SwitchName(index) == "map1" && good_map < 0) good_map = index;
    EXPECT_EQ(editor->DrawSwitchIcon(index, 18, 18, canvas_.dc()), S_OK);
    EXPECT_EQ(editor.Toggle(index, true), S_OK);
    // A package may load with values that cannot be drawn, so a failure is accepted here, but only
    // as E_FAIL.
    EXPECT_THAT(editor.Draw(canvas_.dc()), testing::AnyOf(S_OK, E_FAIL));
  }
  editor.Toggle(good_map, true);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
}

// The databases are filled once in a separate installation. Each copy then gets its own cache name
// and one map of every type.
TEST_F(Robustness, DamagedDatabaseFiles) {
  constexpr int kCopies = 12;
  Installation source;
  for (const int type : kDatabaseCacheTypes) source.AddMap(type, Format("CacheType=%d\nNameInCache=original", type));
  FillCaches(source);
  int map = 1;
  for (int copy = 0; copy < kCopies; ++copy) {
    const std::string folder = Format("copy%d", copy);
    for (const int type : kDatabaseCacheTypes) {
      installed_.AddMap(++map, Format("CacheType=%d\nNameInCache=%s", type, folder));
    }
    // The binding copies the bytes, so each copy starts from whole files and not from the damage
    // done to the one before.
    for (auto [name, bytes] : source.folder().Contents()) {
      if (!name.starts_with("cache_") || bytes.empty()) continue;
      // The first copy stays whole. Page headers are where a database keeps its offsets and counts.
      for (int hit = 0; hit < copy; ++hit) {
        // Flips one bit in the first 40 bytes of a block of 1024. A draw of 5000 gives the block
        // at 4096, and 17 more gives byte 4113. The remainder keeps the position inside a file
        // whose last block is short.
        bytes[((Below(bytes.size()) & ~1023) + Below(40)) % bytes.size()] ^= 1 << Below(8);
      }
      installed_.Write(ReplaceAll(name, "original", folder), copy % 3 == 2 ? Damaged(bytes) : bytes);
    }
  }
  Editor& editor = Start();
  for (int index = 1; index < map; ++index) {
    editor.Toggle(kFirstMapSwitch + index, true);
    Painted();
    // The first maps after the good one belong to the undamaged copy and must draw in full. The
    // others only have to be survived.
    EXPECT_TRUE(index > std::ssize(kDatabaseCacheTypes) || ShowsTiles(canvas_, kHomeTiles)) << index;
  }
  ExpectTheGoodMapToDraw();
}

// Loads and unloads the DLL in varying states, then compares what the process holds with what it
// held after the tenth cycle.
TEST_F(Robustness, AHundredLoadsLeaveNothingBehind) {
  for (const int type : kDatabaseCacheTypes) installed_.AddMap(type, Format("CacheType=%d", type));
  FillCaches(installed_);
  ProcessCensus settled;
  double settled_memory = 0;
  for (int cycle = 1; cycle <= 100; ++cycle) {
    Editor& editor = Start();
    std::optional<Editor> second;
    if (cycle % 5 == 0) second.emplace(installed_.CreatePlugin()).Init(window_.get());
    if (cycle % 3 == 0) editor.Toggle(kShiftWindowSwitch, true);
    // The two remainders give 0 to 4, so the cycles take turns among five map switches.
    editor.Toggle(kFirstMapSwitch + cycle % 7 % 5, true);
    ASSERT_NE(Painted().At({700, 500}), kBlank);
    // Cycle 15 divides by both 5 and 3, so a second object and the shift window are open. Had the
    // census not risen even now, its equality at the end would prove nothing.
    if (cycle == 15) {
      const ProcessCensus busy = ProcessCensus::Take();
      EXPECT_TRUE(busy.threads > settled.threads && busy.handles > settled.handles &&
                  busy.gdi_objects > settled.gdi_objects && busy.windows > settled.windows)
          << "the census is blind: " << busy << " against " << settled;
    }
    // In odd cycles the editor is let go without Done, and that has to release just as much.
    if (cycle % 2 == 0) editor->Done();
    editor_.reset();
    second.reset();
    ASSERT_EQ(installed_.Call("DllCanUnloadNow"), S_OK);
    installed_.Unload();
    ASSERT_FALSE(GetModuleHandleW(L"kyr_zav_to_gme.dll"));
    PumpMessages();
    // The first ten cycles let allocations made once per process happen before the measure is
    // taken.
    if (cycle == 10) {
      settled = ProcessCensus::Take();
      settled_memory = CommittedMiB();
    }
  }
  EXPECT_EQ(ProcessCensus::Take(), settled);
  // Over the 90 cycles since then, this notices a steady leak of about 46 KiB a cycle.
  EXPECT_LT(CommittedMiB() - settled_memory, 4);
}

TEST_F(Robustness, TenThousandRandomCalls) {
  installed_.AddMap(2, "projection=2\nsradiusb=6356752\nNameInCache=map1");
  installed_.AddMap(3, "projection=3\nsradiusb=6356752\nNameInCache=map1");
  // With 2048 tiles to a side at this zoom, these lie at corners and on the right edge of the
  // world.
  for (const TPoint corner : {TPoint{0, 0}, TPoint{2047, 2047}, TPoint{2047, 512}}) {
    installed_.AddTiles("map1", {corner.X, corner.Y, corner.X + 1, corner.Y + 1});
  }
  Editor& editor = Start();
  // Seven numbers in eight lie between -2 and 17, near valid switches; the rest are extremes that
  // could overflow a sum.
  const auto number = [&] { return Below(8) ? Below(20) - 2 : OneOf({INT32_MIN, INT32_MAX, 1 << 20, -70000}); };
  const auto pixel = [&] { return Below(4) ? Below(800) : number(); };
  const auto degrees = [&] { return OneOf<double>({55, 30.1, 0, 85.06, -90, 90, 180, -180.1, 1e300, NAN, -INFINITY}); };
  const auto dc = [&] { return Below(8) ? canvas_.dc() : nullptr; };
  WordBool flag = kWordFalse;
  const std::function<HRESULT()> calls[] = {
      [&] { return editor.Toggle(number(), Below(3)); },
      [&] {
        return editor.Toggle(OneOf({1, 3, 4, 13, 14, 15}), true);
      },
      [&] { return editor->DrawSwitchIcon(number(), pixel(), pixel(), dc()); },
      [&] { return editor.SwitchName(number()), S_OK; },
      [&] { return editor->OnMouseDown(pixel(), pixel(), &flag); },
      [&] { return editor->OnMouseUp(pixel(), pixel(), number()); },
      [&] { return editor->Draw(dc(), number(), number(), degrees(), degrees(), degrees(), degrees()); },
      [&] {
        const TDoublePoint place = OneOf<TDoublePoint>({{30, 55}, {-180, 85.05}, {180, -85.05}, {180, 89.99}});
        editor.view =
            View::Around(place, OneOf({12, 12, 11, 3, 17}), kHomeSize, static_cast<host::Projection>(1 + Below(3)));
        return editor.Draw(dc());
      },
      [&] {
        editor.echo = Below(2);
        PumpMessages();
        // Done is not followed by Init here, so later random calls also reach an object that has
        // been finished.
        return Below(40) == 0 ? editor->Done() : Below(4) == 0 ? editor.Init(window_.get()) : S_OK;
      }};
  for (int call = 0; call < 10000; ++call) {
    const HRESULT result = calls[Below(std::size(calls))]();
    ASSERT_TRUE(result == S_OK || result == E_FAIL) << "call " << call;
  }
  // The last random calls may have left the object finished, so it is initialised again before it
  // has to draw.
  editor.Init(window_.get());
  ExpectTheGoodMapToDraw();
}

}  // namespace
}  // namespace zav::test
