// What the built DLL takes from the C library's heap, counted by leading its imports of the allocation functions to
// hooks. One watch at a time, on any thread.
#pragma once

#include <functional>

namespace zav::test {

struct HeapUse {
  double taken_mib;  // All that was taken meanwhile.
  double held_mib;   // What of that is still held.
  double peak_mib;   // The most of it held at once: a block freed that was taken before lowers nothing.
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
};

}  // namespace zav::test
