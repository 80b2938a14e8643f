// A 1920 x 1080 view of photographic JPEG tiles through the built DLL, against the bare work that it needs.

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "core/events/notifier_time.h"
#include "core/exception.h"
#include "core/io/binary_data.h"
#include "core/text/format.h"
#include "imaging/bitmap32_static_factory.h"
#include "plugin/support/filled_caches.h"
#include "storage/config/cache_type_codes.h"
#include "support/bare_jpeg.h"
#include "support/bars.h"

namespace zav::test {
namespace {

constexpr TPoint kScreen{1920, 1080};
// The tiles that show, and the column east of them, which the plug-in's tile rectangle reaches too.
constexpr TPoint kVisible{8, 5};
constexpr TPoint kStored{9, 5};
// An editor's view does not start on a tile's edge.
constexpr int kOffGrid = 8;
// A map's memory cache keeps 100 tiles, and drops the lowest column first.
constexpr int kFullCacheViews = 3;
// Maps of their own caches, switched on one after another.
constexpr int kMaps = 3;
// Counting from 0: the view two pans east of the first.
constexpr int kThirdView = 2;
// Less than a user takes to click a switch or to drag the map by a screen.
constexpr DWORD kUserPauseMs = 100;

using Pixels = std::vector<uint32_t>;

// Slow shading under grain, which compresses as an aerial photograph does: about 20 KB.
std::string Photograph(int seed) {
  const Canvas canvas(kTileSize);
  std::minstd_rand random(seed + 1);
  int index = 0;
  for (uint32_t& pixel : canvas.Pixels()) {
    const int x = index % 256;
    const int y = index++ / 256;
    const auto shade = static_cast<uint32_t>(100 + 50 * std::sin(x / 17.0 + seed) * std::cos(y / 23.0)) + random() % 48;
    pixel = shade << 16 | (shade + 20 + x / 16) << 8 | (shade - 30 + random() % 16);
  }
  return canvas.Encode(".jpg");
}

// Three of them, so that neighbours differ.
const std::string& PhotographOf(TPoint offset) {
  static const std::string photographs[] = {Photograph(0), Photograph(1), Photograph(2)};
  return photographs[(offset.X * kStored.Y + offset.Y) % 3];
}

struct Stage {
  explicit Stage(int cache_type = kCacheTypeZAV, int maps = 1) : maps(maps) {
    KeepStandInLibrariesLoaded();
    for (int map = 1; map <= maps; ++map) installed.AddMap(map, "Ext=.jpg\nCacheType=" + std::to_string(cache_type));
    for (int i = 0; i < kStored.X * kStored.Y; ++i) {
      const TPoint offset{i / kStored.Y, i % kStored.Y};
      files.push_back(Store(offset, PhotographOf(offset)));
    }
    if (cache_type != kCacheTypeZAV) {
      FillCaches(installed, {kHomeTile.X, kHomeTile.Y, kHomeTile.X + kStored.X, kHomeTile.Y + kStored.Y},
                 [](TPoint tile) {
                   return PhotographOf({tile.X - kHomeTile.X, tile.Y - kHomeTile.Y});
                 });
    }
    files.resize(kVisible.X * kVisible.Y);
    editor.emplace(installed.CreatePlugin());
    Restart();
  }

  // Into every map's cache; returns the first map's file.
  std::string Store(TPoint offset, std::string_view bytes) const {
    const TPoint tile{kHomeTile.X + offset.X, kHomeTile.Y + offset.Y};
    std::string first;
    for (int map = maps; map >= 1; --map) {
      first = installed.Write(Format("cache\\map%d", map) + Installation::TileName(tile, kLowestZoom, ".jpg"), bytes);
    }
    return first;
  }

  // With empty caches.
  void Restart() {
    (*editor)->Done();
    editor->view = View::AtTile(kHomeTile, kLowestZoom, kScreen);
    editor->view.origin = {editor->view.origin.X + kOffGrid, editor->view.origin.Y + kOffGrid};
    editor->switches[kFirstMapSwitch] = true;
    Assert(editor->Init() == S_OK);
  }

  // As the user does who switches on the map `index`, counting from 0, in place of the one shown.
  void SwitchOn(int index) { Assert(editor->Toggle(kFirstMapSwitch + index, true) == S_OK); }

  // The view `number` views east of the first, on tiles that exist from now on.
  void Pan(int number) {
    const int last_column = (number + 1) * kVisible.X;
    Assert(kHomeTile.X + last_column < 1 << (kLowestZoom - 1), "Panned past the edge of the world");
    for (; stored_columns <= last_column; ++stored_columns) {
      for (int y = 0; y < kVisible.Y; ++y) Store({stored_columns, y}, PhotographOf({stored_columns, y}));
    }
    editor->view = View::AtTile({kHomeTile.X + number * kVisible.X, kHomeTile.Y}, kLowestZoom, kScreen);
    editor->view.origin = {editor->view.origin.X + kOffGrid, editor->view.origin.Y + kOffGrid};
  }

  void Draw() const { Paint(*editor); }

  // Through the plug-in that `through` holds, which must reach the canvas's last pixel.
  void Paint(const Editor& through) const {
    canvas.Pixels().back() = kBlank;
    Assert(through.Draw(canvas.dc()) == S_OK && GdiFlush() && canvas.Pixels().back() != kBlank);
  }

  void BareBlit(int index, const Pixels& pixels) const {
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 256, -256, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    StretchDIBits(canvas.dc(), index / kVisible.Y * 256 - kOffGrid, index % kVisible.Y * 256 - kOffGrid, 256, 256, 0, 0,
                  256, 256, pixels.data(), &format, DIB_RGB_COLORS, SRCCOPY);
  }

  const int maps;
  Installation installed;
  std::optional<Editor> editor;
  const Canvas canvas{kScreen};
  std::vector<std::string> files;  // Of the visible tiles, column by column.
  int stored_columns = kStored.X;
};

template <int kCacheType = kCacheTypeZAV>
void BM_FirstDraw(benchmark::State& state) {
  Stage stage(kCacheType);
  stage.Draw();  // Warms the newly loaded code, as the floor's is.
  for (auto _ : state) {
    state.PauseTiming();
    stage.Restart();
    state.ResumeTiming();
    stage.Draw();
  }
}

// As a user waits who pans eastwards: the plug-in has drawn before, so its memory cache is full and recycles the
// bitmaps of the tiles that it drops.
void BM_FirstDrawAfterPan(benchmark::State& state) {
  Stage stage;
  int view = 0;
  for (; view < kFullCacheViews; ++view) {
    stage.Pan(view);
    stage.Draw();
  }
  for (auto _ : state) {
    state.PauseTiming();
    stage.Pan(view++);
    state.ResumeTiming();
    stage.Draw();
  }
}

// As a user waits who switches on another map after a start, and another: each map has its cache of its own.
void BM_FirstDrawOfThirdMap(benchmark::State& state) {
  Stage stage(kCacheTypeZAV, kMaps);
  stage.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    stage.Restart();
    stage.Draw();
    for (int map = 1; map < kMaps; ++map) {
      stage.SwitchOn(map);
      Sleep(kUserPauseMs);
      if (map < kMaps - 1) stage.Draw();
    }
    state.ResumeTiming();
    stage.Draw();
  }
}

// As a user waits who pans eastwards after a start, before the map's memory cache is full.
void BM_ThirdViewAfterStart(benchmark::State& state) {
  Stage stage;
  stage.Pan(kThirdView);  // Stores the tiles.
  stage.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    stage.Restart();
    stage.Draw();
    for (int view = 1; view <= kThirdView; ++view) {
      stage.Pan(view);
      Sleep(kUserPauseMs);
      if (view < kThirdView) stage.Draw();
    }
    state.ResumeTiming();
    stage.Draw();
  }
}

void BM_ReadDecodeBlit(benchmark::State& state) {
  const Stage stage;
  bench::BareJpegDecoder decoder(256);
  for (auto _ : state) {
    int index = 0;
    for (const std::string& file : stage.files) {
      decoder.Decode(TBinaryDataByMemStream::CreateFromFile(file)->Bytes());
      stage.BareBlit(index++, decoder.pixels);
    }
  }
}

// The bare work of a repaint, as a plug-in of its own, so that the editor's side of a draw (its conversions of each
// corner into the device context's units among them) costs both sides the same: for each tile that shows, two corner
// conversions and one blit, from bitmaps made as the plug-in makes those of its tiles.
class BareRepaint final : public IViewPlugin {
 public:
  explicit BareRepaint(const Stage& stage) {
    const Ref<IBitmap32StaticFactory> bitmaps =
        MakeRef<TBitmap32StaticFactory>(MakeFakePerformanceCounterList(), MakeSyncSRWOrCS(), MakeRef<TNotifierTime>());
    for (int index = 0; index < kVisible.X * kVisible.Y; ++index) {
      const TDoublePoint corner{index / kVisible.Y * 256.0 - kOffGrid, index % kVisible.Y * 256.0 - kOffGrid};
      tiles_.push_back({stage.editor->view.ToLonLat(corner),
                        stage.editor->view.ToLonLat({corner.X + kTileSize.X, corner.Y + kTileSize.Y}),
                        bitmaps->BuildEmptyClear(kTileSize, 0x336699)});
    }
  }

  HRESULT __stdcall Init(IApplication*, IViewPluginHost* host, HWND, WordBool*) override {
    host_ = host;
    return S_OK;
  }
  HRESULT __stdcall Draw(HDC dc, int32_t, int32_t, double, double, double, double) override {
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), kTileSize.X, -kTileSize.Y, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    for (const Tile& tile : tiles_) {
      TPoint first;
      TPoint second;
      host_->LatLonToScreen(tile.north_west.Y, tile.north_west.X, &first.X, &first.Y);
      host_->LatLonToScreen(tile.south_east.Y, tile.south_east.X, &second.X, &second.Y);
      StretchDIBits(dc, first.X, first.Y, second.X - first.X, second.Y - first.Y, 0, 0, kTileSize.X, kTileSize.Y,
                    tile.bitmap->GetData(), &format, DIB_RGB_COLORS, SRCCOPY);
    }
    return S_OK;
  }

  // It lives on the stack, and is asked for nothing else.
  HRESULT __stdcall QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG __stdcall AddRef() override { return 1; }
  ULONG __stdcall Release() override { return 1; }
  HRESULT __stdcall GetPluginInfo(int32_t*) override { return E_NOTIMPL; }
  HRESULT __stdcall GetSwitchCount(int32_t*) override { return E_NOTIMPL; }
  HRESULT __stdcall GetSwitchName(int32_t, BSTR*) override { return E_NOTIMPL; }
  HRESULT __stdcall DrawSwitchIcon(int32_t, int32_t, int32_t, HDC) override { return E_NOTIMPL; }
  HRESULT __stdcall GetPluginOption(int32_t*) override { return E_NOTIMPL; }
  HRESULT __stdcall GetPluginFlag(WordBool*) override { return E_NOTIMPL; }
  HRESULT __stdcall Done() override { return S_OK; }
  HRESULT __stdcall OnSwitchChanged(int32_t, WordBool) override { return E_NOTIMPL; }
  HRESULT __stdcall OnMouseDown(int32_t, int32_t, WordBool*) override { return E_NOTIMPL; }
  HRESULT __stdcall OnMouseUp(int32_t, int32_t, int32_t) override { return E_NOTIMPL; }
  HRESULT __stdcall OnEventA(int32_t, int32_t, int32_t) override { return E_NOTIMPL; }
  HRESULT __stdcall OnEventB(int32_t, int32_t, int32_t) override { return E_NOTIMPL; }
  HRESULT __stdcall OnEventC(int32_t, int32_t, int32_t) override { return E_NOTIMPL; }
  HRESULT __stdcall OnEventD(int32_t, int32_t) override { return E_NOTIMPL; }
  HRESULT __stdcall GetEventValue(int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }

 private:
  struct Tile {
    TDoublePoint north_west, south_east;  // Longitude and latitude.
    Ref<IBitmap32Static> bitmap;
  };

  std::vector<Tile> tiles_;
  IViewPluginHost* host_ = nullptr;
};

// Repaints of an unchanged view, in turns with its bare work on the same canvas.
double RepaintOverBareRepaint() {
  const Stage stage;
  stage.Draw();
  stage.Draw();  // Finds every tile in the memory cache.
  BareRepaint bare(stage);
  Editor bare_editor(&bare);
  bare_editor.view = stage.editor->view;
  Assert(bare_editor.Init() == S_OK);
  return bench::RatioInTurns([&] { stage.Draw(); }, [&] { stage.Paint(bare_editor); });
}

// A tile that was decoded again would now show as a hole.
double TilesDecodedByRepaint() {
  const Stage stage;
  stage.Draw();
  for (const std::string& file : stage.files) host::WriteFile(file, "damaged");
  stage.canvas.Fill(kBlank);
  stage.editor->Draw(stage.canvas.dc());
  int holes = 0;
  for (int i = 0; i < kVisible.X * kVisible.Y; ++i) {
    holes += stage.canvas.At({i / kVisible.Y * 256, i % kVisible.Y * 256}) == kBlank;
  }
  return holes;
}

double GrowthAfterPanning() {
  constexpr TPoint kViews{16, 16};  // 10,240 tiles.
  Stage stage;
  const std::string photograph = Photograph(0);
  for (int x = 0; x < kViews.X * kVisible.X; ++x) {
    for (int y = 0; y < kViews.Y * kVisible.Y; ++y) stage.Store({x, y}, photograph);
  }
  const double before = bench::ResidentMiB();
  for (int view = 0; view < kViews.X * kViews.Y; ++view) {
    const TPoint tile{kHomeTile.X + view % kViews.X * kVisible.X, kHomeTile.Y + view / kViews.X * kVisible.Y};
    stage.editor->view = View::AtTile(tile, kLowestZoom, kScreen);
    stage.Draw();
  }
  return bench::ResidentMiB() - before;
}

// Resident memory after a start that was given time to fill its pool, and what stays of it after Done, which follows
// draws of three maps and the readying that they asked for. The first start has left its code's pages behind, as any
// start would.
struct Residence {
  double start;
  double after_done;
};

Residence MeasureResidence() {
  Stage stage(kCacheTypeZAV, kMaps);
  stage.Draw();
  (*stage.editor)->Done();
  const double before = bench::ResidentMiB();
  stage.Restart();
  Sleep(kUserPauseMs);
  const double started = bench::ResidentMiB();
  stage.Draw();
  for (int map = 1; map < kMaps; ++map) {
    stage.SwitchOn(map);
    stage.Draw();
  }
  Sleep(kUserPauseMs);
  (*stage.editor)->Done();
  return {started - before, bench::ResidentMiB() - before};
}

double MiBResidentAfterStart() { return MeasureResidence().start; }
double MiBStayingAfterDone() { return MeasureResidence().after_done; }

double MsOfFirstDrawAfterPan() { return bench::BestSeconds(BM_FirstDrawAfterPan) * 1e3; }
double MsOfFirstDrawAfterStart() { return bench::BestSeconds(BM_FirstDraw<>) * 1e3; }
double MsOfFirstDrawOfThirdMap() { return bench::BestSeconds(BM_FirstDrawOfThirdMap) * 1e3; }
double MsOfThirdViewAfterStart() { return bench::BestSeconds(BM_ThirdViewAfterStart) * 1e3; }

// An MBTiles copy of the tiles of the first three views, and beside it ("<path>.view") each timed view's name and its
// place in their pixels, for GDAL to read.
void ExportForGdal(const char* path) {
  const Stage stage(kCacheTypeMBtiles);
  const int third_view_left = kThirdView * kVisible.X;
  FillCaches(stage.installed,
             {kHomeTile.X + kStored.X, kHomeTile.Y, kHomeTile.X + third_view_left + kStored.X, kHomeTile.Y + kStored.Y},
             [](TPoint tile) {
               return PhotographOf({tile.X - kHomeTile.X, tile.Y - kHomeTile.Y});
             });
  const auto is_database = [](const auto& entry) { return entry.path().extension() == ".sqlitedb"; };
  const std::filesystem::recursive_directory_iterator entries(stage.installed.Path());
  const auto database = std::ranges::find_if(entries, is_database);
  Assert(database != std::filesystem::recursive_directory_iterator(), "The MBTiles cache was not written");
  std::filesystem::copy_file(database->path(), path, std::filesystem::copy_options::overwrite_existing);
  const auto window = [](const char* name, int left) {
    return Format("%s %d %d %d %d\n", name, left + kOffGrid, kOffGrid, static_cast<int>(kScreen.X),
                  static_cast<int>(kScreen.Y));
  };
  host::WriteFile(std::string(path) + ".view", window("view", 0) + window("third view", third_view_left * kTileSize.X));
}

RATIO("first draw after a pan / open, read, decode and blit", BM_FirstDrawAfterPan, BM_ReadDecodeBlit, 1.2);
RATIO("first draw after a start / open, read, decode and blit", BM_FirstDraw<>, BM_ReadDecodeBlit, 1.2);
RATIO("first draw of a third map switched on / open, read, decode and blit", BM_FirstDrawOfThirdMap, BM_ReadDecodeBlit,
      1.2);
RATIO("third view after a start / open, read, decode and blit", BM_ThirdViewAfterStart, BM_ReadDecodeBlit, 1.2);
RATIO("first draw from Berkeley DB / from files", BM_FirstDraw<kCacheTypeBerkeleyDB>, BM_FirstDraw<>, 1.25);
RATIO("first draw from versioned Berkeley DB / from files", BM_FirstDraw<kCacheTypeBerkeleyDBVersioned>, BM_FirstDraw<>,
      1.25);
RATIO("first draw from SQLite / from files", BM_FirstDraw<kCacheTypeSQLite>, BM_FirstDraw<>, 1.25);
RATIO("first draw from MBTiles / from files", BM_FirstDraw<kCacheTypeMBtiles>, BM_FirstDraw<>, 1.25);
FIGURE("repaint / corner conversions and blits of tile bitmaps, both through the editor, in turns",
       RepaintOverBareRepaint, 1.05);
FIGURE("tiles decoded by a repaint", TilesDecodedByRepaint, 0);
FIGURE("MiB of growth after panning over 10,000 tiles", GrowthAfterPanning, 40);
FIGURE("MiB resident after a start", MiBResidentAfterStart, 23);
FIGURE("MiB staying resident after a start, draws and Done", MiBStayingAfterDone, 0.1);
SHOWN("ms of a first draw after a pan", MsOfFirstDrawAfterPan);
SHOWN("ms of a first draw after a start", MsOfFirstDrawAfterStart);
SHOWN("ms of a first draw of a third map switched on", MsOfFirstDrawOfThirdMap);
SHOWN("ms of a first draw of a third view after a start", MsOfThirdViewAfterStart);
TASK("export-for-gdal", ExportForGdal);

}  // namespace
}  // namespace zav::test
