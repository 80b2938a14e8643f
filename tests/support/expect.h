// What many tests share: a check of raised errors, a count of notifications and a wait for other threads.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "core/events/subscription.h"
#include "platform/clock.h"

// The statement raises `Error` with a message that contains `text`.
#define EXPECT_RAISES(statement, Error, text) \
  EXPECT_THAT([&] { statement; }, ::testing::ThrowsMessage<Error>(::testing::HasSubstr(text)))

namespace zav::test {

// Counts what a notifier sends for as long as it lives.
class Notifications {
 public:
  explicit Notifications(const Ref<INotifier>& notifier) : subscription_(notifier, [this] { ++count_; }) {}

  // How many came since the last call.
  int Take() { return count_.exchange(0); }

 private:
  std::atomic<int> count_{0};
  Subscription subscription_;
};

// Waits for another thread to make `condition` true. Gives up only after a time that no working run comes near.
inline bool Eventually(const std::function<bool()>& condition) {
  platform::Clock& clock = platform::Clock::System();
  for (const uint32_t start = clock.TickCount(); !condition(); clock.Sleep(1)) {
    if (clock.TickCount() - start > 60000) return false;
  }
  return true;
}

}  // namespace zav::test
