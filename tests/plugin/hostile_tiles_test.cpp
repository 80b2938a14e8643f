// Tiles made to take the editor's memory, among ordinary ones, drawn through the built DLL.

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "core/exception.h"
#include "core/text/format.h"
#include "plugin/support/hostile_tiles.h"
#include "plugin/support/scene.h"

namespace zav::test {
namespace {

constexpr TPoint kHostileTile{kHomeTile.X + 1, kHomeTile.Y};

// What the DLL holds of the C library's heap, counting only blocks that it took while the hooks below were in place.
struct HeapCount {
  std::mutex mutex;
  std::unordered_map<void*, size_t> blocks;
  size_t held = 0;
  size_t peak = 0;
  void* (*malloc)(size_t) = nullptr;
  void* (*calloc)(size_t, size_t) = nullptr;
  void* (*realloc)(void*, size_t) = nullptr;
  void (*free)(void*) = nullptr;
} heap;

void Took(void* block, size_t size) {
  if (!block) return;
  const std::lock_guard lock(heap.mutex);
  heap.blocks[block] = size;
  heap.held += size;
  heap.peak = std::max(heap.peak, heap.held);
}

void Gave(void* block) {
  const std::lock_guard lock(heap.mutex);
  const auto found = heap.blocks.find(block);
  if (found == heap.blocks.end()) return;
  heap.held -= found->second;
  heap.blocks.erase(found);
}

void* Malloc(size_t size) {
  void* block = heap.malloc(size);
  Took(block, size);
  return block;
}

void* Calloc(size_t count, size_t size) {
  void* block = heap.calloc(count, size);
  Took(block, count * size);
  return block;
}

void* Realloc(void* block, size_t size) {
  void* moved = heap.realloc(block, size);
  if (moved || size == 0) Gave(block);
  Took(moved, size);
  return moved;
}

void Free(void* block) {
  Gave(block);
  heap.free(block);
}

// Exchanges an import with its hook, or back.
template <class Function>
void Exchange(IMAGE_THUNK_DATA* slot, Function*& original, Function* hook) {
  DWORD protection = 0;
  Assert(VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection));
  const bool hooked = slot->u1.Function == reinterpret_cast<uintptr_t>(hook);
  if (!hooked) original = reinterpret_cast<Function*>(slot->u1.Function);
  slot->u1.Function = reinterpret_cast<uintptr_t>(hooked ? original : hook);
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// The DLL's imports of the allocation functions lead to the hooks while this lives.
class HookedHeap {
 public:
  explicit HookedHeap(HMODULE dll) : dll_(dll) { Swap(); }
  ~HookedHeap() { Swap(); }
  HookedHeap(const HookedHeap&) = delete;
  HookedHeap& operator=(const HookedHeap&) = delete;

  // The most that the DLL held at once while `work` ran, of what it took meanwhile: a block freed that it held before
  // lowers nothing.
  static double PeakGrowthMiB(const std::function<void()>& work) {
    {
      const std::lock_guard lock(heap.mutex);
      heap.blocks.clear();
      heap.held = heap.peak = 0;
    }
    work();
    const std::lock_guard lock(heap.mutex);
    return static_cast<double>(heap.peak) / (1 << 20);
  }

 private:
  void Swap() const {
    auto* base = reinterpret_cast<uint8_t*>(dll_);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + PIMAGE_DOS_HEADER(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    for (; library->Name; ++library) {
      if (_stricmp(reinterpret_cast<const char*>(base + library->Name), "msvcrt.dll") != 0) continue;
      const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
      auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
      for (; names->u1.AddressOfData; ++names, ++slots) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
        const std::string_view name =
            reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
        if (name == "malloc") Exchange(slots, heap.malloc, &Malloc);
        if (name == "calloc") Exchange(slots, heap.calloc, &Calloc);
        if (name == "realloc") Exchange(slots, heap.realloc, &Realloc);
        if (name == "free") Exchange(slots, heap.free, &Free);
      }
    }
    Assert(heap.malloc && heap.calloc && heap.realloc && heap.free, "The DLL imports no allocation functions");
  }

  const HMODULE dll_;
};

struct Hostile {
  const char* what;
  std::string params;
  std::string extension;
  std::string bytes;
  bool drawn = false;  // Decoded, once what it holds beside its pixels is left out.
};

TEST(HostileFixtures, AreWhatTheyClaim) {
  const std::string bomb = ZlibBomb();
  EXPECT_LT(bomb.size(), 1100000);
  std::vector<uint8_t> chunk(1 << 20);
  z_stream stream{};
  ASSERT_EQ(inflateInit(&stream), Z_OK);
  stream.next_in = reinterpret_cast<const Bytef*>(bomb.data());
  stream.avail_in = bomb.size();
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    result = inflate(&stream, Z_NO_FLUSH);
  }
  inflateEnd(&stream);
  EXPECT_EQ(result, Z_STREAM_END);
  EXPECT_EQ(stream.total_out, uint64_t{1} << 30);
  EXPECT_LT(JpegClaiming(16000).size(), 1000);
  EXPECT_EQ(PngWithATextClaiming(400 << 20).size(), 57);
}

class HostileTiles : public Scene {};

TEST_F(HostileTiles, TakeLittleMemoryAndThoseNotDecodedAreHoles) {
  const Hostile hostiles[] = {
      {"a 1 MB zlib tile of 1 GiB in a cache that unpacks its tiles", "TileCompressionMode=2", ".png", ZlibBomb()},
      // A gigabyte of bitmap, which a 32-bit process can seldom give at once, and a quarter of that, which it can.
      {"a JPEG that claims 16000 x 16000 pixels", "Ext=.jpg", ".jpg", JpegClaiming(16000)},
      {"a JPEG that claims 8000 x 8000 pixels", "Ext=.jpg", ".jpg", JpegClaiming(8000)},
      // Within what its bytes can pack, at deflate's best.
      {"a PNG of 4096 x 4096 pixels", "", ".png", Canvas({4096, 4096}, 0x336699).Encode(".png")},
      // Each scan is a pass over every block. Sound encoders write about ten, and far fewer than 500.
      {"a progressive JPEG that repeats a scan 30000 times", "Ext=.jpg", ".jpg", JpegRepeatingAScan(30000)},
      {"a progressive JPEG that repeats a scan 400 times", "Ext=.jpg", ".jpg", JpegRepeatingAScan(400), true},
      {"a PNG of 57 bytes whose text claims 400 MiB", "", ".png", PngWithATextClaiming(400 << 20)},
      {"a PNG with 500 compressed texts of 1 MiB", "", ".png",
       WithCompressedTexts(Canvas({256, 256}, 0x336699).Encode(".png"), 500), true},
  };
  for (int map = 0; map < std::ssize(hostiles); ++map) {
    const Hostile& hostile = hostiles[map];
    const std::string cache = Format("map%d", map + 2);
    installed_.AddMap(map + 2, hostile.params);
    installed_.AddTiles(cache, kHomeTiles, kLowestZoom, hostile.extension);
    installed_.Write("cache\\" + cache + Installation::TileName(kHostileTile, kLowestZoom, hostile.extension),
                     hostile.bytes);
  }
  Editor& editor = Start();
  Painted();  // The first draw loads what drawing needs.
  const HookedHeap hooked(GetModuleHandleW(L"kyr_zav_to_gme.dll"));
  for (int map = 0; map < std::ssize(hostiles); ++map) {
    SCOPED_TRACE(hostiles[map].what);
    editor.Toggle(kFirstMapSwitch + 1 + map, true);
    // The hole is looked at again by a later draw, and must stay as cheap.
    for (int draw = 0; draw < 2; ++draw) {
      EXPECT_LT(HookedHeap::PeakGrowthMiB([&] { Painted(); }), 64);
      for (int x = kHomeTiles.Left; x < kHomeTiles.Right; ++x) {
        for (int y = kHomeTiles.Top; y < kHomeTiles.Bottom; ++y) {
          const TPoint centre{(x - kHomeTile.X) * 256 + 128, (y - kHomeTile.Y) * 256 + 128};
          const bool hole = x == kHostileTile.X && y == kHostileTile.Y && !hostiles[map].drawn;
          EXPECT_EQ(canvas_.At(centre) == kBlank, hole) << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zav::test
