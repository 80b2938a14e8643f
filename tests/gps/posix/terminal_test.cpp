/*
 * Starts and stops an engine on a pseudo-terminal two hundred times, then compares the process's
 * threads and open descriptors, counted in /proc, with those from before.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "gps/devices/engine.h"
#include "support/expect.h"

namespace zav {
namespace {

std::pair<ptrdiff_t, ptrdiff_t> ThreadsAndDescriptors() {
  using Entries = std::filesystem::directory_iterator;
  // Listing the descriptors opens one itself; it is in both counts, so they still compare.
  return {std::distance(Entries("/proc/self/task"), {}), std::distance(Entries("/proc/self/fd"), {})};
}

TEST(Terminal, TwoHundredConnectsLeaveNoThreadOrDescriptor) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_EQ(unlockpt(terminal), 0);
  const platform::Thread sanitizers_start_their_thread_with_the_first([] {});
  const auto before = ThreadsAndDescriptors();

  std::atomic<bool> ready{false};
  TKYRGPS_PARAMS params;
  params.on_ready = [&](UnitId) { ready = true; };
  Tkyrgps_object engine(nullptr, nullptr);
  for (int round = 0; round < 200; ++round) {
    ready = false;
    ASSERT_TRUE(engine.StartUnit({kSerialNmeaDevice, ptsname(terminal)}, params));
    // Odd rounds wait for the unit to be ready; even rounds stop it while it may still be
    // starting.
    ASSERT_TRUE(test::Eventually([&] { return ready || round % 2 == 0; }));
    engine.Stop();
    ASSERT_TRUE(test::Eventually([&] { return engine.GetAggregateState() == TKYRGPS_UNIT_STATE::kEmpty; }));
  }
  // A finished thread may take a moment to leave /proc.
  EXPECT_TRUE(test::Eventually([&] { return ThreadsAndDescriptors().first <= before.first; }));
  EXPECT_EQ(ThreadsAndDescriptors().second, before.second);
  close(terminal);
}

}  // namespace
}  // namespace zav
