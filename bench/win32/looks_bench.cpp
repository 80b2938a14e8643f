// A repaint through the built DLL of a view of 40 tiles that are missing, or that an older version stands in for,
// against a repaint of 40 tiles that are there, for every kind of cache. A repaint looks at each hole and each
// stand-in again, since another process may have stored its tile meanwhile.

#include <windows.h>

#include <filesystem>
#include <optional>

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/state/global_state.h"
#include "plugin/support/installation.h"
#include "storage/config/cache_type_codes.h"
#include "storage/versions/map_version.h"
#include "support/bars.h"
#include "support/sqlite_file.h"

namespace zav::test {
namespace {

// 40 tiles, and 104, more than a map's tile-information cache keeps by default and fewer than the most that are drawn.
constexpr TPoint kViewTiles{8, 5};
constexpr TPoint kLargeViewTiles{13, 8};

constexpr TRect ViewOf(TPoint tiles) {
  return {kHomeTile.X, kHomeTile.Y, kHomeTile.X + tiles.X, kHomeTile.Y + tiles.Y};
}
// Below the view, so that its files and folders exist while the view's tiles do not.
constexpr TRect RowBelow(TRect view) { return {view.Left, view.Bottom, view.Right, view.Bottom + 1}; }
// The map shows this version, and the stand-ins are of "1"; "2" to "8" hold tiles elsewhere.
constexpr char kShown[] = "9";
constexpr char kOldest[] = "1";

enum Kind {
  kFiles,
  kFilesVersioned,
  kFilesEightVersions,
  kBerkeley,
  kBerkeleyVersioned,
  kSQLite,
  kMBTiles,
  kMBTilesVersionRow
};
enum What { kGood, kHoles, kStandIns, kNoFile };

std::string ParamsOf(Kind kind) {
  constexpr char kVersioned[] = "\nVersion=9\nShowPrevVersion=1";
  switch (kind) {
    case kFiles:
      return "CacheType=2";
    case kFilesVersioned:
    case kFilesEightVersions:
      return std::string("CacheType=2\nVersionInCache=1") + kVersioned;
    case kBerkeley:
      return "CacheType=6";
    case kBerkeleyVersioned:
      return std::string("CacheType=61") + kVersioned;
    case kSQLite:
      return std::string("CacheType=71") + kVersioned;
    case kMBTiles:
      return "CacheType=72";
    case kMBTilesVersionRow:
      return "CacheType=72\nShowPrevVersion=1";
  }
  return {};
}

// Through the storages linked into this program, as the map program stores them. An empty `version` is the map's.
void Store(const Installation& installed, TRect tiles, const std::string& version = "") {
  TGlobalState state(installed.Path("filler.dll"), "filler.exe");
  state.LoadMaps();
  const IMapTypeSet& maps = *state.GetMainMapsList().GetMapsSet();
  for (const TGUID& guid : maps.GetIterator()) {
    const TMapType& map = *maps.GetMapTypeByGUID(guid);
    const Ref<IMapVersionInfo> into =
        version.empty() ? map.GetVersionConfig()->GetVersion() : MakeRef<TMapVersionInfo>(version);
    for (int x = tiles.Left; x < tiles.Right; ++x) {
      for (int y = tiles.Top; y < tiles.Bottom; ++y) {
        const Ref<IBinaryData> data = TBinaryData::Create(EncodeTile({x, y}, ".jpg"));
        Assert(map.GetTileStorage()->SaveTile({x, y}, kLowestZoom - 1, into, 45000, map.GetContentType(), data, 0));
      }
    }
  }
}

// As common tools write the file, naming the version of their format: every tile then is of a version of its own.
void NameTheFormatsVersion(const Installation& installed) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(installed.Path())) {
    if (entry.path().extension() == ".sqlitedb") {
      RunSql(entry.path().string(), "INSERT OR REPLACE INTO metadata VALUES ('version','1.1')");
    }
  }
}

struct Stage {
  // `uncached` keeps no memory of what the storage answered, as after that memory has gone.
  Stage(Kind kind, What what, bool uncached = false, TPoint tiles = kViewTiles)
      : canvas({tiles.X * kTileSize.X, tiles.Y * kTileSize.Y}) {
    const TRect view = ViewOf(tiles);
    const TRect row_below = RowBelow(view);
    KeepStandInLibrariesLoaded();
    installed.AddMap(1, "Ext=.jpg\n" + ParamsOf(kind) + (uncached ? "\nUseMemCache=0" : ""));
    if (what == kGood) Store(installed, view);
    if (what == kHoles) Store(installed, row_below);
    if (what == kStandIns) {
      Store(installed, view, kMBTilesVersionRow == kind ? "" : kOldest);
      if (kind == kFilesEightVersions) {
        for (int version = 2; version <= 8; ++version) Store(installed, row_below, std::to_string(version));
      }
    }
    if (kind == kMBTilesVersionRow) NameTheFormatsVersion(installed);
    editor.emplace(installed.CreatePlugin());
    editor->view = View::AtTile(kHomeTile, kLowestZoom, canvas.size());
    editor->switches[kFirstMapSwitch] = true;
    Assert(editor->Init() == S_OK);
    Draw();
    const bool shows = canvas.At({kTileSize.X / 2, kTileSize.Y / 2}) != kBlank;
    if (shows != (what == kGood || what == kStandIns)) {
      throw Exception(Format("The view of cache kind %d, case %d, shows the wrong tiles", static_cast<int>(kind),
                             static_cast<int>(what)));
    }
  }

  void Draw() const {
    canvas.Fill(kBlank);
    Assert(editor->Draw(canvas.dc()) == S_OK && GdiFlush());
  }

  const Canvas canvas;
  Installation installed;
  std::optional<Editor> editor;
};

template <Kind kKind, What kWhat, bool kUncached = false, TPoint kTiles = kViewTiles>
void BM_Repaint(benchmark::State& state) {
  const Stage stage(kKind, kWhat, kUncached, kTiles);
  for (auto _ : state) stage.Draw();
}

template <Kind kKind, What kWhat, bool kUncached = false, TPoint kTiles = kViewTiles>
double MsOfRepaint() {
  return bench::BestSeconds(BM_Repaint<kKind, kWhat, kUncached, kTiles>) * 1e3;
}

RATIO("repaint of 40 holes / of 40 tiles, files", (BM_Repaint<kFiles, kHoles>), (BM_Repaint<kFiles, kGood>), 2);
RATIO("repaint of 40 holes / of 40 tiles, files in version folders", (BM_Repaint<kFilesVersioned, kHoles>),
      (BM_Repaint<kFilesVersioned, kGood>), 2);
RATIO("repaint of 40 stand-ins / of 40 tiles, files in version folders", (BM_Repaint<kFilesVersioned, kStandIns>),
      (BM_Repaint<kFilesVersioned, kGood>), 2);
RATIO("repaint of 40 stand-ins in the oldest of eight version folders / of 40 tiles",
      (BM_Repaint<kFilesEightVersions, kStandIns>), (BM_Repaint<kFilesEightVersions, kGood>), 2);
RATIO("repaint of 40 holes / of 40 tiles, Berkeley DB", (BM_Repaint<kBerkeley, kHoles>), (BM_Repaint<kBerkeley, kGood>),
      2);
RATIO("repaint of 40 holes, no file / of 40 tiles, Berkeley DB", (BM_Repaint<kBerkeley, kNoFile>),
      (BM_Repaint<kBerkeley, kGood>), 2);
RATIO("repaint of 40 holes / of 40 tiles, versioned Berkeley DB", (BM_Repaint<kBerkeleyVersioned, kHoles>),
      (BM_Repaint<kBerkeleyVersioned, kGood>), 2);
RATIO("repaint of 40 stand-ins / of 40 tiles, versioned Berkeley DB", (BM_Repaint<kBerkeleyVersioned, kStandIns>),
      (BM_Repaint<kBerkeleyVersioned, kGood>), 2);
RATIO("repaint of 40 holes / of 40 tiles, SQLite", (BM_Repaint<kSQLite, kHoles>), (BM_Repaint<kSQLite, kGood>), 2);
RATIO("repaint of 40 holes, no file / of 40 tiles, SQLite", (BM_Repaint<kSQLite, kNoFile>),
      (BM_Repaint<kSQLite, kGood>), 2);
RATIO("repaint of 40 stand-ins / of 40 tiles, SQLite", (BM_Repaint<kSQLite, kStandIns>), (BM_Repaint<kSQLite, kGood>),
      2);
RATIO("repaint of 40 holes / of 40 tiles, MBTiles", (BM_Repaint<kMBTiles, kHoles>), (BM_Repaint<kMBTiles, kGood>), 2);
RATIO("repaint of 40 holes, no file / of 40 tiles, MBTiles", (BM_Repaint<kMBTiles, kNoFile>),
      (BM_Repaint<kMBTiles, kGood>), 2);
RATIO("repaint of 40 stand-ins, MBTiles naming its version / of 40 tiles, MBTiles",
      (BM_Repaint<kMBTilesVersionRow, kStandIns>), (BM_Repaint<kMBTiles, kGood>), 2);

SHOWN("ms of a repaint of 40 tiles, files", (MsOfRepaint<kFiles, kGood>));
// More than a map's caches keep by default: at each repaint, tiles are decoded again and holes looked at again.
SHOWN("ms of a repaint of 104 tiles, files", (MsOfRepaint<kFiles, kGood, false, kLargeViewTiles>));
SHOWN("ms of a repaint of 104 holes, files", (MsOfRepaint<kFiles, kHoles, false, kLargeViewTiles>));
// Where nothing is remembered, each look goes to the storage: what the first repaint after the memory has gone costs.
SHOWN("ms of a repaint of 40 holes, files, looked at in the storage", (MsOfRepaint<kFiles, kHoles, true>));
SHOWN("ms of a repaint of 40 stand-ins in the oldest of eight version folders, looked at in the storage",
      (MsOfRepaint<kFilesEightVersions, kStandIns, true>));
SHOWN("ms of a repaint of 40 stand-ins, versioned Berkeley DB, looked at in the storage",
      (MsOfRepaint<kBerkeleyVersioned, kStandIns, true>));
SHOWN("ms of a repaint of 40 holes, no file, SQLite, looked at in the storage", (MsOfRepaint<kSQLite, kNoFile, true>));
SHOWN("ms of a repaint of 40 stand-ins, MBTiles naming its version, looked at in the storage",
      (MsOfRepaint<kMBTilesVersionRow, kStandIns, true>));

}  // namespace
}  // namespace zav::test
