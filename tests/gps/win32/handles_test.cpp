#include <atomic>

#include "gps/devices/engine.h"
#include "support/expect.h"
#include "support/temp_folder.h"
#include "support/win32/process_census.h"

namespace zav {
namespace {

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
  const auto threads_and_handles = [] {
    const auto census = test::ProcessCensus::Take();
    return std::pair{census.threads, census.handles};
  };
  const auto before = threads_and_handles();
  run(200);
  EXPECT_GE(opened, 101);
  EXPECT_TRUE(test::Eventually([&] { return threads_and_handles() == before; }))
      << "threads and handles were " << before.first << " and " << before.second;
}

}  // namespace
}  // namespace zav
