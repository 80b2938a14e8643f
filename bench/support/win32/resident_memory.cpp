/*
 * Takes resident memory from the process's working set and block sizes from the C runtime.
 */
#include <windows.h>

#include <malloc.h>
#include <psapi.h>

#include <stdexcept>

#include "support/bars.h"

double bench::ResidentMiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    throw std::runtime_error("The process's memory cannot be read");
  }
  // Without the cast, the integer division would drop fractions of a MiB.
  return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
}

// The Windows heap has no such setting.
void bench::KeepFreedMemory() {}

size_t bench::BlockSize(void* block) { return _msize(block); }
