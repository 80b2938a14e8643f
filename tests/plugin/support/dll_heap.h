// What the built DLL takes from the C library's heap, counted by leading its imports of the allocation functions to
// hooks. One watch at a time, on any thread.
#pragma once

#include <cstdint>
#include <functional>

namespace zav::test {

struct HeapUse {
  double taken_mib;  // All that was taken meanwhile.
  double held_mib;   // What of that is still held.
  double peak_mib;   // The most of it held at once: a block freed that was taken before lowers nothing.
  int refused = 0;   // Blocks that `OnThisThread` refused.
};

// The DLL's imports lead to the hooks while this lives. The DLL must be loaded.
class DllHeapWatch {
 public:
  DllHeapWatch();
  ~DllHeapWatch();
  DllHeapWatch(const DllHeapWatch&) = delete;
  DllHeapWatch& operator=(const DllHeapWatch&) = delete;

  // Counts only blocks taken while `work` runs, and only while a watch lives.
  static HeapUse Of(const std::function<void()>& work);
  // Counts only blocks that this thread takes, where a tile is decoded, while other threads' work (a pool making up its
  // stock) would blur the figure. Refuses each of `refused_from` bytes or more meanwhile, as a 32-bit process whose
  // addresses are fragmented does for a while.
  static HeapUse OnThisThread(const std::function<void()>& work, size_t refused_from = SIZE_MAX);
};

}  // namespace zav::test
