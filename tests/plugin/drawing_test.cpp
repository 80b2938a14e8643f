// What the built DLL puts on the editor's device context.

#include <xmmintrin.h>

#include <cfenv>
#include <cfloat>
#include <limits>

#include "core/text/format.h"
#include "geometry/coord_converter_factory.h"
#include "plugin/drawing/tile_range.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

using host::Projection;
using Drawing = Scene;

TEST_F(Drawing, EqualsTheStoredTilesInEachProjectionAndFormat) {
  const char* extensions[] = {".png", ".jpg", ".gif", ".bmp"};
  // Four formats under each of three projections make twelve maps with no pair repeated: map 6,
  // for example, has projection 2 and .gif.
  const auto projection_of = [](int map) { return map / 4 + 1; };
  for (int map = 0; map < 12; ++map) {
    // The maps share one cache folder, so one set of tiles per extension serves them all. They are
    // numbered from 2, which is why their switches start one past kFirstMapSwitch.
    installed_.AddMap(map + 2, Format("projection=%d\nsradiusb=6356752\nExt=%s\nNameInCache=all", projection_of(map),
                                      extensions[map % 4]));
  }
  for (const char* extension : extensions) installed_.AddTiles("all", kHomeTiles, kLowestZoom, extension);

  Editor& editor = Start();
  for (int map = 0; map < 12; ++map) {
    SCOPED_TRACE(Format("projection %d, %s", projection_of(map), extensions[map % 4]));
    // Off the grid, so that tiles are cut at every edge.
    editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize, static_cast<Projection>(projection_of(map)));
    // The view now starts 37 pixels inside the first column and 11 above the first row. That is
    // why tiles are pasted at -37 and +11: tile 4, in column 1 and row 1, lands at (219, 267).
    editor.view.origin = {editor.view.origin.X + 37, editor.view.origin.Y - 11};
    const Canvas expected(kHomeSize, kBlank);
    for (int i = 0; i < 6; ++i) {
      const std::string name =
          Installation::TileName({kHomeTile.X + i % 3, kHomeTile.Y + i / 3}, 12, extensions[map % 4]);
      expected.Paste({i % 3 * 256 - 37, i / 3 * 256 + 11}, installed_.folder().Read("cache\\all" + name));
    }
    editor.Toggle(kFirstMapSwitch + 1 + map, true);
    EXPECT_TRUE(Shows(Painted(), [&](TPoint at) { return expected.At(at); }));
  }
}

TEST_F(Drawing, FindsATileInEachFileScheme) {
  constexpr TPoint kTile{1234, 2345};
  // The first name holds the tile's bits: in twelve digits 1234 is 010011010010 and 2345 is
  // 100100101001, and after the leading t each pair of bits gives a letter, q for neither, r for x
  // alone, t for y alone. Other names hold quotients: 1 and 2 come from dividing by 1024, 154 and
  // 293 by 8, 38 and 73 by 32. Zoom 13 is z12 where the count starts at nought.
  const std::pair<int, const char*> schemes[] = {{1, "cache_old\\m\\13\\ttrqtrrtrtqrt"},
                                                 {2, "cache\\m\\z13\\1\\x1234\\2\\y2345"},
                                                 {3, "cache_ES\\m\\10-154-293\\13\\H038073\\13-1234-2345"},
                                                 {4, "cache_gmt\\m\\z12\\2345\\1234"},
                                                 {41, "cache_gmt\\m\\z12\\2345_1234"},
                                                 {42, "cache_gmt\\m\\12\\2345\\1234"},
                                                 {43, "cache_mobat\\m\\12\\1234\\2345"}};
  for (const auto& [code, name] : schemes) {
    installed_.AddMap(code + 1, Format("CacheType=%d\nNameInCache=m", code));
    // The scheme's code serves as the edition of the tile's pixels, so a map that read a file of
    // another scheme would show other colours.
    installed_.Write(name + std::string(".png"), EncodeTile(kTile, ".png", code));
  }
  Editor& editor = Start();
  editor.Toggle(SwitchOfZoom(13), true);
  editor.view = View::AtTile(kTile, 13, kHomeSize);
  int index = kFirstMapSwitch;
  for (const auto& [code, name] : schemes) {
    // Switches are taken in table order, so the table has to follow the order in which the plug-in
    // lists the maps.
    editor.Toggle(++index, true);
    EXPECT_TRUE(ShowsTiles(Painted(), {1234, 2345, 1235, 2346}, {}, code)) << name;
  }
}

// The corners are those of `cs2cs +proj=merc +a=6378137 +b=<b> +to +proj=longlat +a=6378137 +b=<b>` (PROJ 9.1).
TEST_F(Drawing, AsksForTheCornersThatProjGives) {
  struct Recorder : Editor {
    using Editor::Editor;
    HRESULT __stdcall LatLonToScreen(double lat, double lon, int32_t* x, int32_t* y) override {
      // Longitude goes before latitude, as in the table of corners, and the base class still
      // answers so that drawing goes on.
      asked.insert(asked.end(), {lon, lat});
      return Editor::LatLonToScreen(lat, lon, x, y);
    }
    std::vector<double> asked;
  } editor(installed_.CreatePlugin());
  installed_.AddMap(2, "projection=2\nsradiusb=6356752\nNameInCache=map1");
  editor.Init();
  // The longitudes agree in both projections, since column 1194 of 2048 begins at 1194 * 360 /
  // 2048 - 180 = 29.8828125. Only the latitudes tell them apart, by about 0.18 degrees.
  const std::vector<double> corners[] = {{29.8828125, 55.078367232, 30.05859375, 54.977613671},
                                         {29.8828125, 55.258663312, 30.05859375, 55.158143723}};
  for (int map = 0; map < 2; ++map) {
    editor.view = View::AtTile(kHomeTile, kLowestZoom, {100, 100}, static_cast<Projection>(map + 1));
    editor.Toggle(kFirstMapSwitch + map, true);
    // Drops whatever was asked before, so that the count below belongs to this one draw.
    editor.asked.clear();
    editor.Draw(canvas_.dc());
    ASSERT_EQ(editor.asked.size(), 4U) << "the view's tile alone: the one east of it cannot show";
    editor.asked.resize(4);
    EXPECT_THAT(editor.asked, testing::Pointwise(testing::DoubleNear(1e-7), corners[map]));
  }
}

TEST_F(Drawing, LeavesNoSeamAtOtherScalesAndTheDeviceContextAsItWas) {
  Editor& editor = Start();
  const View home = editor.view;
  const HGDIOBJ bitmap = GetCurrentObject(canvas_.dc(), OBJ_BITMAP);
  for (const int mode : {BLACKONWHITE, WHITEONBLACK, COLORONCOLOR}) {
    for (const double scale : {0.31, 0.5, 0.777, 1.003, 2.6}) {
      SetStretchBltMode(canvas_.dc(), mode);
      editor.view = home.Scaled(scale);
      // Edges are rounded from the start of the view, not added up from rounded widths. At scale
      // 0.31 they fall at 79, 159 and 238, so the middle column is 80 pixels wide and its
      // neighbours 79.
      const auto edge = [&](int tiles) { return std::lround(tiles * 256 * scale); };
      Painted();
      // A tile's pixels all have the same red, and would not if their bits had been combined.
      EXPECT_TRUE(Shows(
          canvas_,
          [&](TPoint at) {
            if (at.X >= edge(3) || at.Y >= edge(2)) return kBlank;
            const TPoint tile{kHomeTile.X + (at.X >= edge(1)) + (at.X >= edge(2)), kHomeTile.Y + (at.Y >= edge(1))};
            const uint32_t drawn = canvas_.At(at);
            // Which pixel of a tile the scaling picks is left open. Red must match exactly, while
            // green and blue need only be values that tiles are stored with: green 70 is 40 + 2 *
            // 15 and passes, 71 does not. A passing pair is copied into the expected colour, a
            // failing one becomes 0 there.
            const bool is_stored_colour = ((drawn >> 8 & 255) - 40) % 15 == 0 && ((drawn & 255) - 30) % 12 == 0;
            return (TilePixel(tile, {}) & 0xFF0000) | (is_stored_colour ? drawn & 0xFFFF : 0);
          }))
          << "scale " << scale << ", mode " << mode;
      EXPECT_EQ(GetStretchBltMode(canvas_.dc()), mode);
    }
  }
  EXPECT_EQ(GetCurrentObject(canvas_.dc(), OBJ_BITMAP), bitmap);
}

TEST_F(Drawing, LeavesAHoleForAMissingADamagedOrAnUnplaceableTile) {
  struct Refusing : Editor {
    using Editor::Editor;
    HRESULT __stdcall LatLonToScreen(double lat, double lon, int32_t* x, int32_t* y) override {
      Editor::LatLonToScreen(lat, lon, x, y);
      // The corner (768, 512) is the lower right one of the tile in the third column and second
      // row, so that tile alone cannot be placed.
      return *x == 768 && *y == 512 ? E_FAIL : S_OK;
    }
  } editor(installed_.CreatePlugin());
  // The first tile's file is cut to 60 bytes, the one below it is empty, and the third of the
  // upper row is deleted. With the refused corner, only the middle column is left to show.
  installed_.Write("cache\\map1" + Installation::TileName(kHomeTile, 12), EncodeTile(kHomeTile, ".png").substr(0, 60));
  installed_.Write("cache\\map1" + Installation::TileName({kHomeTile.X, kHomeTile.Y + 1}, 12), "");
  DeleteFileA(installed_.Path("cache\\map1" + Installation::TileName({kHomeTile.X + 2, kHomeTile.Y}, 12)).c_str());
  editor.view = View::AtTile(kHomeTile, kLowestZoom, kHomeSize);
  editor.switches[kFirstMapSwitch] = true;
  editor.Init();
  EXPECT_EQ(Repaint(editor, canvas_), S_OK);
  EXPECT_TRUE(ShowsTiles(canvas_, {kHomeTile.X + 1, kHomeTile.Y, kHomeTile.X + 2, kHomeTile.Y + 2}, {256, 0}));
}

TEST_F(Drawing, RepaintsFromMemory) {
  Start();
  Painted();
  // The files now differ from what was drawn, so the old picture can come only from memory.
  installed_.AddTiles("map1", kHomeTiles, kLowestZoom, ".png", 1);
  EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
}

// Those tiles that had been decoded come from memory in their first edition, all others from disk in their second.
testing::AssertionResult ShowsWhatWasDecoded(const Canvas& canvas, TPoint origin, TRect decoded) {
  return Shows(canvas, [&](TPoint at) {
    const TPoint pixel{origin.X + at.X, origin.Y + at.Y};
    // The shift and the mask also hold for pixels north of the home tile: -128 gives tile row -1
    // and pixel 128 inside it.
    const TPoint tile{kHomeTile.X + (pixel.X >> 8), kHomeTile.Y + (pixel.Y >> 8)};
    return TilePixel(tile, {pixel.X & 255, pixel.Y & 255}, decoded.Contains(tile) ? 0 : 1);
  });
}

TEST_F(Drawing, DecodesNoTileBeyondTheViewsEdges) {
  // On the grid, the view's tile rectangle reaches a column further east and a row further north and south.
  const TRect ring{kHomeTile.X, kHomeTile.Y - 1, kHomeTile.X + 4, kHomeTile.Y + 3};
  installed_.AddTiles("map1", ring);
  Editor& editor = Start();
  // The first draw fills the memory with what the plug-in chooses to decode. A ring tile decoded
  // without need would later appear in its first edition.
  Painted();
  installed_.AddTiles("map1", ring, kLowestZoom, ".png", 1);
  const View home = editor.view;
  for (const TPoint offset : {TPoint{128, -128}, TPoint{128, 128}}) {
    editor.view.origin = {home.origin.X + offset.X, home.origin.Y + offset.Y};
    EXPECT_TRUE(ShowsWhatWasDecoded(Painted(), offset, kHomeTiles)) << offset.X << ", " << offset.Y;
  }
}

TEST_F(Drawing, DecodesNoTileOutsideTheClipBox) {
  installed_.AddTiles("map1", kHomeTiles);
  Editor& editor = Start();
  // The box lies wholly in the second tile of the upper row, which runs from x = 256 to 511.
  IntersectClipRect(canvas_.dc(), 300, 10, 400, 20);
  editor.Draw(canvas_.dc());
  SelectClipRgn(canvas_.dc(), nullptr);
  installed_.AddTiles("map1", kHomeTiles, kLowestZoom, ".png", 1);
  const TRect clipped_tile{kHomeTile.X + 1, kHomeTile.Y, kHomeTile.X + 2, kHomeTile.Y + 1};
  EXPECT_TRUE(ShowsWhatWasDecoded(Painted(), {}, clipped_tile));
}

// Axes that run up the page or leftwards, as the editor may set them up. It answers in the logical units of the device
// context, and the tiles must cover the same pixels as with the default mapping, upright.
struct Mapping {
  const char* name;
  int mode;
  // The window extent over the viewport extent gives the logical units to a pixel, and a minus
  // sign turns the axis round: with {2, -2} over {1, 1}, moving 100 pixels down subtracts 200
  // units. MM_LOMETRIC has fixed extents of its own.
  TPoint window{1, 1}, viewport{1, 1}, origin;
};
const Mapping kTurnedAxes[] = {{"tenths of a millimetre", MM_LOMETRIC, {1, 1}, {1, 1}, {}},
                               {"two units to a pixel, upwards", MM_ANISOTROPIC, {2, -2}, {1, 1}, {}},
                               {"leftwards", MM_ANISOTROPIC, {-1, 1}, {1, 1}, {kHomeSize.X, 0}},
                               {"both ways round", MM_ANISOTROPIC, {-3, -3}, {1, 1}, {kHomeSize.X, kHomeSize.Y}}};

TEST_F(Drawing, PutsTheTilesWhereTheEditorSaysOnAxesTurnedRound) {
  Editor& editor = Start();
  // Cut at the east and south, with a hole north and west.
  editor.view.origin = {editor.view.origin.X - 100, editor.view.origin.Y - 60};
  for (const Mapping& mapping : kTurnedAxes) {
    canvas_.Fill(kBlank);
    canvas_.SetMapping(mapping.mode, mapping.window, mapping.viewport, mapping.origin);
    EXPECT_EQ(editor.Draw(canvas_.dc()), S_OK);
    // GDI may batch its calls, so they are finished before the mapping changes back and the pixels
    // are compared.
    GdiFlush();
    canvas_.SetMapping(MM_TEXT);
    EXPECT_TRUE(ShowsTiles(canvas_, kHomeTiles, {100, 60})) << mapping.name;
  }
}

TEST_F(Drawing, DecodesNoTileOutsideTheClipBoxOnAxesTurnedRound) {
  installed_.AddTiles("map1", kHomeTiles);
  Editor& editor = Start();
  const Mapping& turned = kTurnedAxes[3];
  canvas_.SetMapping(turned.mode, turned.window, turned.viewport, turned.origin);
  // Wider than a tile, so that the middle one lies inside it from west to east.
  POINT clip[] = {{200, 10}, {600, 20}};
  // The clip is given in pixels, but IntersectClipRect takes logical units. Both axes run
  // backwards, so the converted corners arrive in descending order.
  DPtoLP(canvas_.dc(), clip, 2);
  IntersectClipRect(canvas_.dc(), clip[0].x, clip[0].y, clip[1].x, clip[1].y);
  editor.Draw(canvas_.dc());
  SelectClipRgn(canvas_.dc(), nullptr);
  canvas_.SetMapping(MM_TEXT);
  installed_.AddTiles("map1", kHomeTiles, kLowestZoom, ".png", 1);
  const TRect northern_row{kHomeTile.X, kHomeTile.Y, kHomeTile.X + 3, kHomeTile.Y + 1};
  EXPECT_TRUE(ShowsWhatWasDecoded(Painted(), {}, northern_row));
}

TEST_F(Drawing, ReachesTheEdgesOfTheWorld) {
  installed_.AddTiles("map1", {2047, 0, 2048, 1});
  installed_.AddTiles("map1", {0, 2047, 1, 2048});
  Editor& editor = Start();
  for (const TPoint corner : {TPoint{2047, 0}, TPoint{0, 2047}}) {
    editor.view = View::AtTile(corner, kLowestZoom, kHomeSize);
    // Columns and rows run from 0 to 2047 here, so the view reaches past the world on two sides of
    // the corner tile, which starts at pixel (200, 100).
    editor.view.origin = {editor.view.origin.X - 200, editor.view.origin.Y - 100};
    EXPECT_TRUE(ShowsTiles(Painted(), {corner.X, corner.Y, corner.X + 1, corner.Y + 1}, {200, 100}));
  }
}

// The view reaches a tile past the edge of the world, and a drag moves the map more than a tile east: its last column
// then shows there.
TEST_F(Drawing, DrawsTheColumnThatAShiftBringsFromTheEdgeOfTheWorld) {
  const TRect eastern_tiles{2046, 0, 2048, 2};
  installed_.AddTiles("map1", eastern_tiles);
  Editor& editor = Start();
  editor.view = View::AtTile({2046, 0}, kLowestZoom, kHomeSize);
  editor.Toggle(kMoveSwitch, true);
  WordBool handled = kWordFalse;
  EXPECT_EQ(editor->OnMouseDown(100, 100, &handled), S_OK);
  // Dragging from x = 100 to 400 shifts the map 300 pixels. Column 2046 then starts at 300 and
  // column 2047 at 556, where the view's edge cuts it.
  EXPECT_EQ(editor->OnMouseUp(400, 100, 0), S_OK);
  EXPECT_TRUE(ShowsTiles(Painted(), eastern_tiles, {300, 0}));
}

TEST_F(Drawing, DrawsNothingForTooManyTilesOrSwappedCorners) {
  Editor& editor = Start();
  canvas_.Fill(kBlank);
  EXPECT_EQ(editor->Draw(canvas_.dc(), 0, 0, 55.07, 29.9, 54.7, 30.3), S_OK);
  EXPECT_TRUE(ShowsTiles(canvas_, {}));
  editor.view = editor.view.Scaled(0.1);
  EXPECT_TRUE(ShowsTiles(Painted(), {}));

  // The total alone does not decide: 258 tiles in two columns of 129 pass, while 156 in 13 x 12 do
  // not.
  const std::pair<TPoint, size_t> counts[] = {{{9, 15}, 135},  {{13, 12}, 0}, {{1, 129}, 129},
                                              {{2, 129}, 258}, {{1, 130}, 0}, {{0, 3}, 0}};
  for (const auto& [size, count] : counts) {
    // The corners are west, south, east and north with both ends included: 9 x 15 means columns 10
    // to 18 and rows 10 to 24. A width of 0 puts east before west.
    EXPECT_EQ(TilesToDraw({10, 9 + size.Y, 9 + size.X, 10}, 11).size(), count) << size.X << " x " << size.Y;
  }
}

TEST(TileRects, AreTheConvertersBitForBitInsideTheirRangeAndOutsideIt) {
  const Ref<ICoordConverter> converter =
      MakeRef<TCoordConverterFactorySimple>()->GetCoordConverterByCode(3395);  // On the ellipsoid.
  constexpr Zoom kZoom = 11;
  TileRects rects(*converter, kZoom, {1195, 646}, {1197, 648});
  for (const int32_t x : {1194, 1195, 1197, 2047}) {
    for (const int32_t y : {0, 646, 647, 648, 650, 2047}) {
      // One tile of the range is never asked for, so the one south of it comes after a gap and
      // cannot lean on its neighbour's result.
      if (x == 1195 && y == 647) continue;
      const TPoint tile{x, y};
      EXPECT_EQ(rects.Of(tile), converter->TilePos2LonLatRect(tile, kZoom)) << x << ", " << y;
    }
  }
}

TEST_F(Drawing, WithoutADeviceContextGoesToTheEditorsMapWindow) {
  Editor& editor = Start();
  EXPECT_EQ(editor.Draw(nullptr), S_OK);

  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.lpszClassName = L"mapedit_map";
  RegisterClassW(&window_class);
  const MapWindow map_window(L"mapedit_map");
  // Handles the messages that creating the window left queued, so that its own painting does not
  // come after the tiles.
  PumpMessages();
  EXPECT_EQ(editor.Draw(nullptr), S_OK);
  HDC dc = GetWindowDC(map_window.get());
  BitBlt(canvas_.dc(), 0, 0, kHomeSize.X, kHomeSize.Y, dc, 0, 0, SRCCOPY);
  ReleaseDC(map_window.get(), dc);
  EXPECT_TRUE(ShowsTiles(canvas_, kHomeTiles));
}

TEST_F(Drawing, RefusesAMapWithoutBitmapTiles) {
  installed_.AddMap(1, "Ext=.kml");
  EXPECT_EQ(Start().Draw(canvas_.dc()), E_FAIL);
}

TEST_F(Drawing, LeavesTheEditorsFloatingPointModeAlone) {
  Editor& editor = Start();
  canvas_.Fill(kBlank);
  std::fesetround(FE_UPWARD);
  const unsigned before = _controlfp(0, 0);
  // The bounds go straight to the plug-in and lie just inside the home tiles, whose west edge is
  // at 29.8828125 and whose north edge is near 55.0784.
  editor->Draw(canvas_.dc(), 0, 0, 54.88, 29.89, 55.07, 30.4);
  const unsigned after = _controlfp(0, 0);
  const int rounding = std::fegetround();
  // Put back before the checks, so that the test's own arithmetic rounds as usual.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(after, before);
  EXPECT_EQ(rounding, FE_UPWARD);
  EXPECT_TRUE(ShowsTiles(canvas_, kHomeTiles));
}

// As a host that unmasks them: the plug-in's first inexact or invalid operation would then end the editor.
TEST_F(Drawing, StandsAnEditorThatUnmasksFloatingPointExceptions) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  Editor& editor = Start();
  const struct {
    double lat1, lon1, lat2, lon2;
    HRESULT answer;
    bool shows_tiles;
  } views[] = {{54.88, 29.89, 55.07, 30.4, S_OK, true},
               {kNan, 29.89, 55.07, 30.4, E_FAIL, false},
               {54.88, 1e300, 55.07, -1e300, S_OK, false}};
  for (const auto& view : views) {
    SCOPED_TRACE(Format("%g %g %g %g", view.lat1, view.lon1, view.lat2, view.lon2));
    canvas_.Fill(kBlank);
    std::fenv_t own_x87;
    std::fegetenv(&own_x87);
    const unsigned own_sse = _mm_getcsr();
    // On the x87 unit a flag left from before would raise its exception soon after the unmasking,
    // and the test itself would end.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_UPWARD);
    _controlfp(0, _MCW_EM);  // Every exception unmasked, on the x87 unit and on the SSE unit alike.
    const unsigned before = _controlfp(0, 0);
    const HRESULT answer = editor->Draw(canvas_.dc(), 0, 0, view.lat1, view.lon1, view.lat2, view.lon2);
    const unsigned after = _controlfp(0, 0);
    // Both units get their own state back before the checks, since comparing and printing may
    // compute in floating point.
    _mm_setcsr(own_sse);
    std::fesetenv(&own_x87);
    EXPECT_EQ(answer, view.answer);
    EXPECT_EQ(after, before);
    EXPECT_EQ(ShowsTiles(canvas_, kHomeTiles), view.shows_tiles);
  }
}

}  // namespace
}  // namespace zav::test
