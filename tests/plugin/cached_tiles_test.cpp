// What the built DLL keeps of the tiles that it has drawn, and what a repaint of them takes: large tiles, and tiles of
// an MBTiles file that names its version.

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

// The blocks that the DLL took from the C library's heap while the hooks below were in place.
struct Heap {
  std::mutex mutex;
  std::unordered_map<void*, size_t> blocks;
  size_t taken = 0;
  size_t held = 0;
  void* (*malloc)(size_t) = nullptr;
  void* (*calloc)(size_t, size_t) = nullptr;
  void* (*realloc)(void*, size_t) = nullptr;
  void (*free)(void*) = nullptr;
  void* (*aligned_malloc)(size_t, size_t) = nullptr;
  void (*aligned_free)(void*) = nullptr;
} heap;

void Took(void* block, size_t size) {
  if (!block) return;
  const std::lock_guard lock(heap.mutex);
  heap.blocks[block] = size;
  heap.taken += size;
  heap.held += size;
}

void Gave(void* block) {
  const std::lock_guard lock(heap.mutex);
  if (const auto found = heap.blocks.find(block); found != heap.blocks.end()) {
    heap.held -= found->second;
    heap.blocks.erase(found);
  }
}

void* HookedMalloc(size_t size) {
  void* block = heap.malloc(size);
  Took(block, size);
  return block;
}

void* HookedCalloc(size_t count, size_t size) {
  void* block = heap.calloc(count, size);
  Took(block, count * size);
  return block;
}

void* HookedRealloc(void* block, size_t size) {
  void* moved = heap.realloc(block, size);
  if (moved || size == 0) Gave(block);
  Took(moved, size);
  return moved;
}

void HookedFree(void* block) {
  Gave(block);
  heap.free(block);
}

void* HookedAlignedMalloc(size_t size, size_t alignment) {
  void* block = heap.aligned_malloc(size, alignment);
  Took(block, size);
  return block;
}

void HookedAlignedFree(void* block) {
  Gave(block);
  heap.aligned_free(block);
}

// Points an import at its hook, or back at what it was.
template <class Function>
void Swap(IMAGE_THUNK_DATA* slot, Function*& original, Function* hook) {
  DWORD protection = 0;
  Assert(VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection));
  if (slot->u1.Function == reinterpret_cast<uintptr_t>(hook)) {
    slot->u1.Function = reinterpret_cast<uintptr_t>(original);
  } else {
    original = reinterpret_cast<Function*>(slot->u1.Function);
    slot->u1.Function = reinterpret_cast<uintptr_t>(hook);
  }
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

struct Use {
  double taken_mib;  // All that was taken meanwhile.
  double held_mib;   // What of it is still held.
};

// While it lives, the DLL's heap functions lead through the hooks.
class WatchedHeap {
 public:
  WatchedHeap() { SwapImports(); }
  ~WatchedHeap() { SwapImports(); }
  WatchedHeap(const WatchedHeap&) = delete;
  WatchedHeap& operator=(const WatchedHeap&) = delete;

  static Use Of(const std::function<void()>& work) {
    {
      const std::lock_guard lock(heap.mutex);
      heap.blocks.clear();
      heap.taken = heap.held = 0;
    }
    work();
    const std::lock_guard lock(heap.mutex);
    constexpr double kMiB = 1 << 20;
    return {static_cast<double>(heap.taken) / kMiB, static_cast<double>(heap.held) / kMiB};
  }

 private:
  static void SwapImports() {
    auto* base = reinterpret_cast<uint8_t*>(GetModuleHandleW(L"kyr_zav_to_gme.dll"));
    Assert(base, "The DLL is not loaded");
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + PIMAGE_DOS_HEADER(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name; ++library) {
      if (_stricmp(reinterpret_cast<const char*>(base + library->Name), "msvcrt.dll") != 0) continue;
      const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
      auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
      for (; names->u1.AddressOfData; ++names, ++slots) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        const std::string_view name =
            reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
        if (name == "malloc") Swap(slots, heap.malloc, &HookedMalloc);
        if (name == "calloc") Swap(slots, heap.calloc, &HookedCalloc);
        if (name == "realloc") Swap(slots, heap.realloc, &HookedRealloc);
        if (name == "free") Swap(slots, heap.free, &HookedFree);
        if (name == "_aligned_malloc") Swap(slots, heap.aligned_malloc, &HookedAlignedMalloc);
        if (name == "_aligned_free") Swap(slots, heap.aligned_free, &HookedAlignedFree);
      }
    }
    Assert(heap.malloc && heap.free && heap.aligned_malloc, "The DLL imports no heap functions");
  }
};

// One colour, which packs to a few kilobytes at any size.
std::string FlatPng(int side, uint32_t color) {
  const Canvas canvas({side, side});
  canvas.Fill(color);
  return canvas.Encode(".png");
}

class CachedTiles : public Scene {};

// A map's memory cache keeps 100 tiles. Where a tile is 2048 pixels wide, as flat ones from some tools are, 100 of
// them at their own size would take 1.6 GiB of a 32-bit process's 2.
TEST_F(CachedTiles, OfTwoThousandPixelsHoldNoMoreThanOrdinaryOnes) {
  constexpr int kViews = 27;  // Of three by two tiles: 162 of them.
  constexpr uint32_t kColor = 0x3366AA;
  const TRect strip{kHomeTile.X, kHomeTile.Y, kHomeTile.X + 3 * kViews + 1, kHomeTile.Y + 2};
  const struct {
    int map;
    int side;
  } kMaps[] = {{2, 256}, {3, 2048}};
  for (const auto& [map, side] : kMaps) {
    installed_.AddMap(map);
    const std::string bytes = FlatPng(side, kColor);
    for (int x = strip.Left; x < strip.Right; ++x) {
      for (int y = strip.Top; y < strip.Bottom; ++y) {
        installed_.Write(Format("cache\\map%d", map) + Installation::TileName({x, y}, kLowestZoom), bytes);
      }
    }
  }
  Editor& editor = Start();
  Painted();  // The first draw loads what drawing needs.
  const WatchedHeap watched;
  Use panned[2];
  Use repainted[2];
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE(kMaps[index].side);
    editor.Toggle(kFirstMapSwitch + kMaps[index].map - 1, true);
    panned[index] = WatchedHeap::Of([&] {
      for (int view = 0; view < kViews; ++view) {
        editor.view = View::AtTile({kHomeTile.X + 3 * view, kHomeTile.Y}, kLowestZoom, kHomeSize);
        ASSERT_TRUE(Shows(Painted(), [](TPoint) { return kColor; })) << view;
      }
    });
    repainted[index] = WatchedHeap::Of([&] { Painted(); });
  }
  EXPECT_LT(panned[1].held_mib - panned[0].held_mib, 64);
  // A repaint resamples no tile again, which would take some ten kilobytes of buffers for each.
  EXPECT_LT(repainted[1].taken_mib, repainted[0].taken_mib + 0.02);
}

// Runs `statement` on a database file as another program does, with `blob` for ?1.
void Sql(const std::string& file, const std::string& statement, const std::string& blob = "") {
  sqlite3* database = nullptr;
  sqlite3_stmt* prepared = nullptr;
  const bool done = sqlite3_open(file.c_str(), &database) == SQLITE_OK &&
                    sqlite3_prepare_v2(database, statement.c_str(), -1, &prepared, nullptr) == SQLITE_OK &&
                    (blob.empty() || sqlite3_bind_blob(prepared, 1, blob.data(), static_cast<int>(blob.size()),
                                                       SQLITE_TRANSIENT) == SQLITE_OK) &&
                    sqlite3_step(prepared) == SQLITE_DONE;
  EXPECT_TRUE(done) << statement << ": " << sqlite3_errmsg(database);
  sqlite3_finalize(prepared);
  sqlite3_close(database);
}

// The tables and metadata as a common tool writes them, which names the version of its format in every file. The
// rows count from the north, as those of the map program's own files do.
void WriteMBTiles(const std::string& file, bool names_version) {
  Sql(file,
      "CREATE TABLE tiles (zoom_level INTEGER NOT NULL,tile_column INTEGER NOT NULL,tile_row INTEGER NOT NULL,"
      "tile_data BLOB NOT NULL,UNIQUE (zoom_level, tile_column, tile_row))");
  Sql(file, "CREATE TABLE metadata (name TEXT, value TEXT)");
  Sql(file,
      "INSERT INTO metadata VALUES ('name','home'),('type','overlay'),('description','home'),('format','png'),"
      "('bounds','29.99,54.79,30.35,55.00'),('minzoom','11'),('maxzoom','11')");
  if (names_version) Sql(file, "INSERT INTO metadata VALUES ('version','1.1')");
  for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
    for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
      Sql(file, Format("INSERT INTO tiles VALUES (%d,%d,%d,?1)", kLowestZoom - 1, x, y), EncodeTile({x, y}, ".png"));
    }
  }
}

// Its tiles are of the version that it names, which need not be the map's.
TEST_F(CachedTiles, OfAnMBTilesFileThatNamesItsVersionAreNotReadAgain) {
  for (const bool names_version : {false, true}) {
    const int map = 2 + names_version;
    installed_.AddMap(map, "CacheType=72");
    const std::string folder = installed_.Write(Format("cache_MBtiles\\map%d\\MBtiles.sqlitedb", map), "");
    WriteMBTiles(folder, names_version);
  }
  Editor& editor = Start();
  Painted();
  const WatchedHeap watched;
  for (const bool names_version : {false, true}) {
    SCOPED_TRACE(names_version);
    editor.Toggle(kFirstMapSwitch + 1 + names_version, true);
    EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles));
    // Decoding one tile would take a quarter of a mebibyte for its pixels alone.
    const Use repaint = WatchedHeap::Of([&] { EXPECT_TRUE(ShowsTiles(Painted(), kHomeTiles)); });
    EXPECT_LT(repaint.taken_mib, 0.1);
  }
}

}  // namespace
}  // namespace zav::test
