#include "plugin/support/dll_heap.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "core/exception.h"

namespace zav::test {
namespace {

struct Heap {
  std::mutex mutex;
  std::unordered_map<void*, size_t> blocks;
  size_t taken = 0;
  size_t held = 0;
  size_t peak = 0;
  DWORD only_thread = 0;  // Zero for every thread.
  size_t refused_from = SIZE_MAX;
  int refused = 0;
  void* (*malloc)(size_t) = nullptr;
  void* (*calloc)(size_t, size_t) = nullptr;
  void* (*realloc)(void*, size_t) = nullptr;
  void (*free)(void*) = nullptr;
  void* (*aligned_malloc)(size_t, size_t) = nullptr;
  void (*aligned_free)(void*) = nullptr;
} heap;

bool Counts() { return heap.only_thread == 0 || heap.only_thread == GetCurrentThreadId(); }

// Counts the block that it refuses.
bool Refuses(size_t size) {
  const std::lock_guard lock(heap.mutex);
  if (size < heap.refused_from || !Counts()) return false;
  ++heap.refused;
  return true;
}

void Took(void* block, size_t size) {
  if (!block) return;
  const std::lock_guard lock(heap.mutex);
  if (!Counts()) return;
  heap.blocks[block] = size;
  heap.taken += size;
  heap.held += size;
  heap.peak = std::max(heap.peak, heap.held);
}

void Gave(void* block) {
  const std::lock_guard lock(heap.mutex);
  if (const auto found = heap.blocks.find(block); found != heap.blocks.end()) {
    heap.held -= found->second;
    heap.blocks.erase(found);
  }
}

void* HookedMalloc(size_t size) {
  if (Refuses(size)) return nullptr;
  void* block = heap.malloc(size);
  Took(block, size);
  return block;
}

void* HookedCalloc(size_t count, size_t size) {
  if (size != 0 && Refuses(count > SIZE_MAX / size ? SIZE_MAX : count * size)) return nullptr;
  void* block = heap.calloc(count, size);
  Took(block, count * size);
  return block;
}

void* HookedRealloc(void* block, size_t size) {
  if (Refuses(size)) return nullptr;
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
  if (Refuses(size)) return nullptr;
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

void SwapImports() {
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
      const std::string_view name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
      if (name == "malloc") Swap(slots, heap.malloc, &HookedMalloc);
      if (name == "calloc") Swap(slots, heap.calloc, &HookedCalloc);
      if (name == "realloc") Swap(slots, heap.realloc, &HookedRealloc);
      if (name == "free") Swap(slots, heap.free, &HookedFree);
      if (name == "_aligned_malloc") Swap(slots, heap.aligned_malloc, &HookedAlignedMalloc);
      if (name == "_aligned_free") Swap(slots, heap.aligned_free, &HookedAlignedFree);
    }
  }
  Assert(heap.malloc && heap.calloc && heap.realloc && heap.free, "The DLL imports no allocation functions");
}

}  // namespace

DllHeapWatch::DllHeapWatch() { SwapImports(); }
DllHeapWatch::~DllHeapWatch() { SwapImports(); }

namespace {

HeapUse Watch(const std::function<void()>& work, DWORD only_thread, size_t refused_from) {
  {
    const std::lock_guard lock(heap.mutex);
    heap.blocks.clear();
    heap.taken = heap.held = heap.peak = 0;
    heap.only_thread = only_thread;
    heap.refused_from = refused_from;
    heap.refused = 0;
  }
  work();
  const std::lock_guard lock(heap.mutex);
  heap.only_thread = 0;
  heap.refused_from = SIZE_MAX;
  constexpr double kMiB = 1 << 20;
  return {static_cast<double>(heap.taken) / kMiB, static_cast<double>(heap.held) / kMiB,
          static_cast<double>(heap.peak) / kMiB, heap.refused};
}

}  // namespace

HeapUse DllHeapWatch::Of(const std::function<void()>& work) { return Watch(work, 0, SIZE_MAX); }

HeapUse DllHeapWatch::OnThisThread(const std::function<void()>& work, size_t refused_from) {
  return Watch(work, GetCurrentThreadId(), refused_from);
}

}  // namespace zav::test
