// Removals of listeners whose calls run on other threads: each waits for those calls, but never for one that waits for
// it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "core/events/subscription.h"
#include "support/expect.h"

namespace zav {
namespace {

// Fails the run at once when `body` has not ended in time, since the threads that hang hold what the test made.
void EndsInTime(const std::function<void()>& body) {
  const auto done = std::make_shared<platform::Event>();
  std::thread([body, done] {
    body();
    done->Set();
  }).detach();
  if (done->WaitFor(20000)) return;
  ADD_FAILURE() << "the removals wait for each other";
  std::fflush(stdout);
  std::_Exit(1);
}

// Waits for another thread, and gives up in time, so that a hang shows in EndsInTime.
void Await(const std::atomic<bool>& flag) {
  for (int slept = 0; !flag && slept < 30000; ++slept) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A plain notifier or a time notifier, behind the same calls.
struct Channel {
  explicit Channel(bool timed) : timed(timed) {}

  Subscription Listen(std::function<void()> callback) {
    if (timed) return {time, MakeRef<TListenerTimeCheck>(0, std::move(callback))};
    return {plain, std::move(callback)};
  }
  void Announce() {
    if (timed) {
      time->Notify(++now);
    } else {
      plain->Notify(nullptr);
    }
  }

  const bool timed;
  const Ref<TNotifierBase> plain = MakeRef<TNotifierBase>();
  const Ref<TNotifierTime> time = MakeRef<TNotifierTime>();
  uint32_t now = 0;
};

thread_local int g_role = -1;

// Thread i announces on its channel, and its listener, once every thread is in its own, removes that of thread i + 1,
// the last that of the first. Each listener answers its own thread only.
TEST(ListenerRemoval, ListenersThatRemoveEachOtherOnSeveralThreadsAllReturn) {
  struct Ring {
    const char* name;
    std::vector<int> channel_of;  // Of each thread.
    std::vector<bool> timed;      // Of each channel.
  };
  const Ring rings[] = {
      {"two on one notifier", {0, 0}, {false}},
      {"two on two notifiers", {0, 1}, {false, false}},
      {"three on a notifier and a time notifier", {0, 1, 0}, {false, true}},
  };
  for (const Ring& ring : rings) {
    SCOPED_TRACE(ring.name);
    const size_t count = ring.channel_of.size();
    std::vector<std::unique_ptr<Channel>> channels;
    for (const bool timed : ring.timed) channels.push_back(std::make_unique<Channel>(timed));
    std::vector<std::atomic<bool>> inside(count);
    std::vector<std::atomic<int>> calls(count);
    std::vector<Subscription> listening(count);
    for (size_t i = 0; i < count; ++i) {
      listening[i] = channels[ring.channel_of[i]]->Listen([&, i] {
        if (g_role != static_cast<int>(i)) return;
        ++calls[i];
        inside[i] = true;
        for (const std::atomic<bool>& other : inside) Await(other);
        listening[(i + 1) % count].Reset();
      });
    }
    EndsInTime([&] {
      std::vector<std::thread> threads;
      for (size_t i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
          g_role = static_cast<int>(i);
          channels[ring.channel_of[i]]->Announce();
        });
      }
      for (std::thread& thread : threads) thread.join();
    });
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(calls[i], 1);
      g_role = static_cast<int>(i);
      channels[ring.channel_of[i]]->Announce();
      EXPECT_EQ(calls[i], 1) << "called after its removal";
    }
    g_role = -1;
  }
}

// The listener's call waits, in a removal of its own, for a call on a third thread, which does not wait for the
// remover: the removal must wait for the whole call, since the listener's owner goes as soon as it returns.
TEST(ListenerRemoval, WaitsForACallThatWaitsForAnotherThread) {
  Channel first(false), second(true);
  std::atomic<bool> third_inside = false, removing = false, open = false, ended = false;
  Subscription on_second = second.Listen([&] {
    third_inside = true;
    Await(open);
  });
  auto owner = std::make_unique<int>(7);
  Subscription on_first = first.Listen([&, value = owner.get()] {
    Await(third_inside);
    removing = true;
    on_second.Reset();
    ended = *value == 7;
  });
  EndsInTime([&] {
    std::thread third([&] { second.Announce(); });
    std::thread caller([&] { first.Announce(); });
    Await(removing);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // Into its removal's wait.
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      open = true;
    });
    on_first.Reset();
    EXPECT_TRUE(ended) << "returned before the call had ended";
    owner = nullptr;
    for (std::thread* thread : {&third, &caller, &opener}) thread->join();
  });
}

}  // namespace
}  // namespace zav
