/*
 * Takes a count of threads, handles, GDI objects and windows that can be compared with a later
 * one, and separately sums up private memory. Threads come from a system snapshot, windows from a
 * walk over the window tree, and the other two from trying possible handle values one by one.
 */
#include "support/win32/process_census.h"

#include <windows.h>
// After windows.h.
#include <tlhelp32.h>

#include <ostream>

#include "platform/win32/handle.h"

namespace zav::test {
namespace {

int CountThreads() {
  const platform::Handle snapshot = platform::Own(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{};
  // Thread32First fails unless the size is set.
  thread.dwSize = sizeof thread;
  int count = 0;
  for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
    // The snapshot lists the threads of all processes.
    count += thread.th32OwnerProcessID == GetCurrentProcessId();
  }
  return count;
}

int CountWindows(HWND parent) {
  int count = 0;
  for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));) {
    // Descends only into windows of this thread, so a child below another thread's window is not
    // counted.
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) count += 1 + CountWindows(window);
  }
  return count;
}

}  // namespace

// Wine's GetProcessHandleCount and GetGuiResources always answer 0, so the tables are probed.
ProcessCensus ProcessCensus::Take() {
  // Message-only windows are not among the top-level ones and need their own search. The thread
  // snapshot is closed again before the handles are probed.
  ProcessCensus census{.threads = CountThreads(), .windows = CountWindows(nullptr) + CountWindows(HWND_MESSAGE)};
  for (uintptr_t index = 1; index < 4096; ++index) {
    DWORD flags = 0;
    // Handle values are multiples of 4, so this tries 4 to 16380.
    census.handles += GetHandleInformation(reinterpret_cast<HANDLE>(4 * index), &flags) != 0;
    census.gdi_objects += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  }
  return census;
}

std::ostream& operator<<(std::ostream& stream, const ProcessCensus& census) {
  return stream << census.threads << " threads, " << census.handles << " handles, " << census.gdi_objects
                << " GDI objects, " << census.windows << " windows";
}

double CommittedMiB() {
  double bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  // VirtualQuery returns 0 beyond the last address, which ends the loop.
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region); at += region.RegionSize) {
    // MEM_PRIVATE leaves out mapped files and program images.
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
  }
  return bytes / (1 << 20);
}

}  // namespace zav::test
