/*
 * Drives a GUI timer with a fake desktop and clock, so that ticks come when the test asks for
 * them. A tick passes the clock's time to the notifier and raises the counter.
 */
#include "core/events/gui_timer.h"

#include "support/expect.h"
#include "support/fake_clock.h"
#include "support/fake_desktop.h"

namespace zav {
namespace {

using testing::ElementsAre;

TEST(GuiTimer, TicksOnlyWhileEnabledAndFeedsItsNotifier) {
  test::FakeDesktop desktop;
  test::FakeClock clock;
  const auto time = MakeRef<TNotifierTime>();
  std::vector<uint32_t> ticks;
  const auto listener = MakeRef<TListenerTimeCheck>(0, [&] { ticks.push_back(clock.ticks); });
  time->Add(listener);
  const auto counter = MakePerformanceCounterList("")->CreateAndAddNewCounter("GUITimer");

  auto timer = MakeRef<TGuiTimer>(time, counter, 200);
  EXPECT_FALSE(timer->GetEnabled());
  EXPECT_EQ(desktop.RunningTimers(), 0u);

  timer->SetEnabled(true);
  // Enabling again must not start a second window timer.
  timer->SetEnabled(true);
  EXPECT_EQ(desktop.RunningTimers(), 1u);
  desktop.TickTimers();
  clock.Advance(200);
  desktop.TickTimers();
  // The fake clock starts at 1000, and the second tick comes after an advance of 200.
  EXPECT_THAT(ticks, ElementsAre(1000, 1200));
  EXPECT_EQ(counter->GetCounter(), 2u);

  timer->SetEnabled(false);
  EXPECT_EQ(desktop.RunningTimers(), 0u);
  timer->SetEnabled(true);
  timer = nullptr;  // Released while enabled: its window timer goes too.
  EXPECT_EQ(desktop.RunningTimers(), 0u);

  const auto never = MakeRef<TGuiTimer>(time, counter, 0);
  // With an interval of 0 the timer refuses to be enabled and stays off without an error.
  never->SetEnabled(true);
  EXPECT_FALSE(never->GetEnabled());
  EXPECT_EQ(desktop.RunningTimers(), 0u);
  time->Remove(listener);
}

}  // namespace
}  // namespace zav
