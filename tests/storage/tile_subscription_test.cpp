// Tile subscriptions whose callbacks end each other on two threads.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "storage/tile_notifier.h"
#include "support/expect.h"

namespace zav {
namespace {

thread_local int g_role = -1;

void Await(const std::atomic<bool>& flag) {
  for (int slept = 0; !flag && slept < 30000; ++slept) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Each thread announces a change on its own notifier; its callback, once both are inside theirs, ends the other's
// subscription. Neither may wait for the other for good, and an ended subscription is called no more.
TEST(TileSubscriptions, ThatEndEachOtherOnTwoThreadsBothReturn) {
  const Ref<TNotifierTilePyramidUpdate> notifiers[] = {MakeRef<TNotifierTilePyramidUpdate>(),
                                                       MakeRef<TNotifierTilePyramidUpdate>()};
  std::atomic<bool> inside[2] = {false, false};
  std::atomic<int> calls[2] = {0, 0};
  std::optional<TileSubscription> subscriptions[2];
  for (const int i : {0, 1}) {
    subscriptions[i].emplace(notifiers[i], [&, i](IInterface*) {
      if (g_role != i) return;
      ++calls[i];
      inside[i] = true;
      Await(inside[1 - i]);
      subscriptions[1 - i].reset();
    });
  }
  const auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread([&, done] {
    std::thread threads[2];
    for (const int i : {0, 1}) {
      threads[i] = std::thread([&, i] {
        g_role = i;
        notifiers[i]->TileFullUpdateNotify();
      });
    }
    for (std::thread& thread : threads) thread.join();
    *done = true;
  }).detach();
  Await(*done);
  if (!*done) {
    ADD_FAILURE() << "the subscriptions wait for each other";
    std::fflush(stdout);
    std::_Exit(1);
  }
  for (const int i : {0, 1}) {
    EXPECT_EQ(calls[i], 1);
    g_role = i;
    notifiers[i]->TileFullUpdateNotify();
    EXPECT_EQ(calls[i], 1) << "called after its end";
  }
  g_role = -1;
}

}  // namespace
}  // namespace zav
