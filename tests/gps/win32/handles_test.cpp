#include <windows.h>
// After windows.h.
#include <tlhelp32.h>

#include <atomic>

#include "gps/devices/engine.h"
#include "platform/win32/handle.h"
#include "support/expect.h"
#include "support/temp_folder.h"

namespace zav {
namespace {

// The process's threads and open handles. Wine's GetProcessHandleCount answers 0, so the handle table is probed.
std::pair<int, int> ThreadsAndHandles() {
  const platform::Handle snapshot = platform::Own(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  int threads = 0;
  for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
    threads += thread.th32OwnerProcessID == GetCurrentProcessId();
  }
  int handles = 0;
  for (uintptr_t index = 1; index < 4096; ++index) {
    DWORD flags = 0;
    handles += GetHandleInformation(reinterpret_cast<HANDLE>(4 * index), &flags) != 0;
  }
  return {threads, handles};
}

// A file opens as the device does, and then refuses what the driver of a receiver would answer, so each session opens
// and closes the device, runs a worker and starts and ends both threads of the engine. Every other one is stopped.
TEST(Handles, TwoHundredSessionsLeaveNoThreadOrHandle) {
  const test::TempFolder folder;
  const std::string device = folder.Write("device", "");
  std::atomic<int> opened{0};
  const auto on_info = [&](UnitId, unit_info::Index index, const std::string& text) {
    if (index == unit_info::kDevicePath && text == device) ++opened;
  };
  const auto run = [&](int sessions) {
    Tkyrgps_object engine(nullptr, nullptr);
    for (int session = 0; session < sessions; ++session) {
      ASSERT_TRUE(engine.StartUnit({kGarminUsbDevice, device, on_info}, TKYRGPS_PARAMS{}));
      if (session % 2 == 1) engine.Stop();
      ASSERT_TRUE(test::Eventually([&] { return engine.GetAggregateState() == TKYRGPS_UNIT_STATE::kEmpty; }));
    }
  };
  run(1);  // The system keeps a few handles from the first use of a device.
  const auto before = ThreadsAndHandles();
  run(200);
  EXPECT_GE(opened, 101);
  EXPECT_TRUE(test::Eventually([&] { return ThreadsAndHandles() == before; }))
      << "threads and handles were " << before.first << " and " << before.second;
}

}  // namespace
}  // namespace zav
