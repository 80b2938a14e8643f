// A view of one tile made to take the editor's memory, through the built DLL, against the same view of an ordinary
// tile. Both are drawn with empty caches, among ordinary neighbours.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/support/costly_jpegs.h"
#include "plugin/support/hostile_tiles.h"
#include "plugin/support/installation.h"
#include "plugin/support/one_tile_stage.h"
#include "storage/sqlite/sqlite_connection.h"
#include "support/bars.h"

namespace zav::test {
namespace {

constexpr TPoint kTile{kHomeTile.X + 1, kHomeTile.Y + 1};

enum Tile { kPng, kZlibBomb, kPngTexts, kJpeg, kJpegClaim, kJpegScans };

bool IsJpeg(Tile tile) { return tile == kJpeg || tile == kJpegClaim || tile == kJpegScans; }

// Nothing for an ordinary tile.
std::string HostileBytes(Tile tile) {
  switch (tile) {
    case kZlibBomb:
      return ZlibBomb();
    case kPngTexts:
      return WithCompressedTexts(EncodeTile(kTile, ".png"), 500);
    case kJpegClaim:
      return JpegClaiming(16000);
    case kJpegScans:
      return JpegRepeatingAScan(30000);
    default:
      return {};
  }
}

// The tile in view is the hostile one, among ordinary ones, in a cache that unpacks its tiles where it is no JPEG.
OneTileStage StageOf(Tile tile) {
  const std::string extension = IsJpeg(tile) ? ".jpg" : ".png";
  return OneTileStage(kTile, IsJpeg(tile) ? "Ext=.jpg" : "TileCompressionMode=2", extension, HostileBytes(tile));
}

template <Tile kTile>
void BM_FirstDraw(benchmark::State& state) {
  OneTileStage stage = StageOf(kTile);
  TimeFirstDraws(state, stage);
}

template <Tile kTile>
void BM_Repaint(benchmark::State& state) {
  const OneTileStage stage = StageOf(kTile);
  stage.Draw();
  for (auto _ : state) stage.Draw();
}

// A view of 8 x 5 tiles over an MBTiles file of 16 MB whose `tiles` is a view that runs without end and never finds a
// row, as another program may leave it. The file's size no longer buys its statements time.
double SecondsOfFirstDrawOfAnEndlessFile() {
  constexpr TPoint kView{8 * 256, 5 * 256};
  KeepStandInLibrariesLoaded();
  Installation installed;
  installed.AddMap(1, "CacheType=72");
  SqliteConnection file(installed.Write("cache_MBtiles\\map1\\MBtiles.sqlitedb", ""), true, SqliteUse::kWholeFile);
  file.RunScript(
      "CREATE TABLE metadata (name text, value text);"
      "INSERT INTO metadata VALUES ('format', 'png');"
      "CREATE TABLE stored (zoom_level, tile_column, tile_row, tile_data);"
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<255) "
      "INSERT INTO stored SELECT 12, i, 0, randomblob(65536) FROM n;"
      "CREATE VIEW tiles AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n) "
      "SELECT zoom_level, tile_column, tile_row, tile_data FROM stored, n WHERE i<0");
  Editor editor(installed.CreatePlugin());
  const Canvas canvas{kView};
  double best = 1e9;
  for (int turn = 0; turn < 3; ++turn) {
    editor.view = View::AtTile(kTile, kLowestZoom, kView);
    editor.switches[kFirstMapSwitch] = true;
    Assert(editor.Init() == S_OK);
    canvas.Fill(kBlank);
    const auto start = std::chrono::steady_clock::now();
    Assert(editor.Draw(canvas.dc()) == S_OK && GdiFlush());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    editor->Done();
  }
  return best;
}

FIGURE("seconds of a first draw of 40 tiles from an MBTiles file of 16 MB whose tiles never end",
       SecondsOfFirstDrawOfAnEndlessFile, 1);

RATIO("first draw of a 1 GiB zlib tile / of an ordinary tile", BM_FirstDraw<kZlibBomb>, BM_FirstDraw<kPng>, 1.5);
RATIO("first draw of a JPEG that claims 16000 x 16000 / of an ordinary one", BM_FirstDraw<kJpegClaim>,
      BM_FirstDraw<kJpeg>, 1.5);
// The decoder passes over every block of the tile for each scan, and stops once the scans would cost more than the
// picture is worth: about a dozen of these, against 30000.
RATIO("first draw of a JPEG that repeats a scan 30000 times / of an ordinary one", BM_FirstDraw<kJpegScans>,
      BM_FirstDraw<kJpeg>, 2);
// Its texts are left out before it is decoded.
RATIO("first draw of a PNG with 500 compressed texts of 1 MiB / of an ordinary one", BM_FirstDraw<kPngTexts>,
      BM_FirstDraw<kPng>, 1.5);
// A tile that cannot be decoded is remembered as a hole, so a repaint does not try it again.
RATIO("repaint of a 1 GiB zlib tile / of an ordinary tile", BM_Repaint<kZlibBomb>, BM_Repaint<kPng>, 1.5);
RATIO("repaint of a JPEG that claims 16000 x 16000 / of an ordinary one", BM_Repaint<kJpegClaim>, BM_Repaint<kJpeg>,
      1.5);

// JPEG tiles of 2048 pixels whose scans would cost seconds: the decoder refuses each scan past what the picture is
// worth, and a sequential file that sends a component twice. The costliest file that it takes spends all of that, as a
// sound one does that sends each coefficient alone, in two bits.
template <auto kBytes>
void BM_FirstDrawOfCostlyJpeg(benchmark::State& state) {
  OneTileStage stage(kTile, "Ext=.jpg", ".jpg", kBytes());
  TimeFirstDraws(state, stage);
}

template <CostlyJpeg kKind>
std::string CostlyJpegBytes() {
  return CostlyJpegTile(kKind);
}

double SlowestFirstDrawOfCostlyJpegs() {
  return std::max({bench::BestSeconds(BM_FirstDrawOfCostlyJpeg<CostlyJpegBytes<CostlyJpeg::kProgressiveRepeats>>),
                   bench::BestSeconds(BM_FirstDrawOfCostlyJpeg<CostlyJpegBytes<CostlyJpeg::kSequentialRepeats>>),
                   bench::BestSeconds(BM_FirstDrawOfCostlyJpeg<CostlyJpegBytes<CostlyJpeg::kSequentialFlatRepeats>>),
                   bench::BestSeconds(BM_FirstDrawOfCostlyJpeg<CostlyJpegBytes<CostlyJpeg::kSequentialHuffmanRepeats>>),
                   bench::BestSeconds(BM_FirstDrawOfCostlyJpeg<CostlyJpegBytes<CostlyJpeg::kCostliestTaken>>)});
}

double FirstDrawOfEachCoefficientAlone() {
  return bench::BestSeconds(BM_FirstDrawOfCostlyJpeg<JpegTileOfEachCoefficientAlone>);
}

FIGURE("seconds of the slowest first draw of a 2048 px JPEG tile whose scans would cost seconds",
       SlowestFirstDrawOfCostlyJpegs, 1);
FIGURE("seconds of the first draw of a 2048 px JPEG tile of 380 scans, each coefficient alone in two bits",
       FirstDrawOfEachCoefficientAlone, 1);

}  // namespace
}  // namespace zav::test
