/*
 * Checks how notifiers call, drop and outlive their listeners, and how the time-based helpers on
 * top of them decide that they are due. A Subscription ties a listener to a notifier and removes
 * it on Reset or destruction, which is what the removal tests lean on. The AnyNotifier tests run
 * one scenario over three notifiers through the Announcer interface. The interval tests pass in
 * tick values by hand and so need no real clock, while the GarbageCollector tests start a real
 * thread and wait for its passes.
 */
#include <list>
#include <memory>
#include <thread>

#include "core/events/garbage_collector_thread.h"
#include "core/events/listener_links.h"
#include "core/events/listener_sync.h"
#include "core/events/notifier_operation.h"
#include "core/events/subscription.h"
#include "support/expect.h"

namespace zav {
namespace {

using testing::ElementsAre;

TEST(Notifier, CallsInOrderAndStopsAtAnException) {
  const auto notifier = MakeRef<TNotifierBase>();
  std::string calls;
  const auto twice = MakeRef<TNotifyEventListener>([&](IInterface* message) { calls += message ? 'M' : 'n'; });
  notifier->Add(twice);
  // Adding a listener again gives it a second call in the same pass, hence the two M in the
  // result.
  notifier->Add(twice);
  Subscription failing(notifier, [] { throw Exception("listener"); });
  const Subscription last(notifier, [&] { calls += 'L'; });

  // The third listener throws out of Notify, so the last one is not reached and no L is added yet.
  EXPECT_RAISES(notifier->Notify(notifier.get()), Exception, "listener");
  failing.Reset();
  // The listener stays in the notifier twice but is silent from here on, so the next pass adds
  // just the L.
  twice->StopNotify();
  notifier->Notify(nullptr);
  EXPECT_EQ(calls, "MML");
}

TEST(Notifier, NoCallOutlivesRemoveWhileOtherThreadsNotify) {
  const auto notifier = MakeRef<TNotifierBase>();
  std::atomic<int> calls = 0;
  std::list<platform::Thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int round = 0; round < 300; ++round) {
        // Declared before the subscription and therefore destroyed after it. The removal must wait
        // for calls that other threads are making, or they would read a freed int.
        const auto owned = std::make_unique<int>(1);
        const Subscription subscription(notifier, [&calls, value = owned.get()] { calls += *value; });
        notifier->Notify(nullptr);
      }
    });
  }
  // Destroying the threads must wait for them to end, so that the count is final and nothing uses
  // the locals afterwards.
  threads.clear();
  EXPECT_GT(calls, 0);
}

TEST(OneOperation, FiresOnceAndToleratesListenersComingAndGoing) {
  // Repeated because the interleaving of the two threads differs from round to round.
  for (int round = 0; round < 100; ++round) {
    const auto once = MakeRef<TNotifierOneOperation>();
    test::Notifications early(once);
    {
      // While this thread fires, listeners keep coming and going below; whether one of them is
      // told depends on timing, so that is not checked.
      const platform::Thread other([&] { once->ExecuteOperation(); });
      while (!once->IsExecuted()) test::Notifications passing(once);
    }
    // Added after the operation has run, so it hears nothing. The second ExecuteOperation must not
    // reach the early listener again either.
    test::Notifications late(once);
    once->ExecuteOperation();
    ASSERT_EQ(early.Take(), 1);
    ASSERT_EQ(late.Take(), 0);
  }
}

// Each kind of notifier, behind the same few calls.
struct NotifierKind {
  const char* name;
  // False where a second Announce reaches nobody, so tests stop after the first pass.
  bool notifies_again;
  // Makes a fresh announcer for each case, so that no listeners carry over. The elaborated name
  // also declares Announcer ahead of its definition.
  std::function<std::unique_ptr<struct Announcer>()> make;
};

struct Announcer {
  virtual ~Announcer() = default;
  virtual Subscription Listen(std::function<void()> callback) = 0;
  virtual void Announce() = 0;
  // Lets go of this announcer's reference to the notifier, which is then the last.
  virtual void Drop() = 0;
};

// Maps the common calls onto one notifier type. The choice has to be made by if constexpr, since
// the notifiers take different listeners and calls, and a discarded branch is not instantiated.
template <class Notifier>
struct AnnouncerOf : Announcer {
  Subscription Listen(std::function<void()> callback) override {
    if constexpr (std::is_same_v<Notifier, TNotifierTime>) {
      return {notifier, MakeRef<TListenerTimeCheck>(0, std::move(callback))};
    } else {
      return {notifier, std::move(callback)};
    }
  }
  void Announce() override {
    if constexpr (std::is_same_v<Notifier, TNotifierTime>) {
      // Time moves on by one for each pass, so that a listener with an interval of 0 is due again.
      notifier->Notify(++now);
    } else if constexpr (std::is_same_v<Notifier, TNotifierOneOperation>) {
      notifier->ExecuteOperation();
    } else {
      notifier->Notify(nullptr);
    }
  }
  // Neither Listen nor Announce may be called afterwards, as both go through this reference.
  void Drop() override { notifier = nullptr; }

  Ref<Notifier> notifier = MakeRef<Notifier>();
  uint32_t now = 0;
};

const NotifierKind kNotifierKinds[] = {
    {"plain", true, [] { return std::make_unique<AnnouncerOf<TNotifierBase>>(); }},
    {"time", true, [] { return std::make_unique<AnnouncerOf<TNotifierTime>>(); }},
    {"one-shot", false, [] { return std::make_unique<AnnouncerOf<TNotifierOneOperation>>(); }},
};

// Runs `body` on a thread of its own, so that a hang fails the test instead of stopping the run.
void WithinWatchdog(const std::function<void()>& body) {
  // Shared with the detached thread, which may still be running when this function gives up. The
  // body is copied for the same reason, but what it captures by reference still belongs to the
  // caller.
  auto done = std::make_shared<platform::Event>();
  std::thread([body, done] {
    body();
    done->Set();
  }).detach();
  // A failed assertion returns from this helper only; the calling test goes on.
  ASSERT_TRUE(done->WaitFor(60000)) << "a listener hangs";
}

// A listener with an owner on the heap that its callback reads, so that a call after the owner has gone is caught.
struct Owned {
  Owned(Announcer& announcer, std::string& calls, char name, std::function<void()> then = nullptr)
      : name(name), on_announce(announcer.Listen([this, &calls, then = std::move(then)] {
          calls += this->name;
          if (then) then();
        })) {}

  // The order of the members matters: name is set before the listener is attached, and
  // on_announce, being last, is destroyed first, so the callback is removed while name still
  // exists.
  const char name;
  Subscription on_announce;
};

TEST(AnyNotifier, LetsAListenerRemoveItselfAndOthersAndDestroyItsOwner) {
  for (const NotifierKind& kind : kNotifierKinds) {
    SCOPED_TRACE(kind.name);
    const auto announcer = kind.make();
    std::string calls;
    std::unique_ptr<Owned> a, b, c, d;
    a = std::make_unique<Owned>(*announcer, calls, 'a');
    b = std::make_unique<Owned>(*announcer, calls, 'b', [&] {
      // This destroys the owner while its callback runs. The removal can't wait for that call, and
      // the listener with its function has to live until the call returns.
      b = nullptr;  // Its own listener, running here.
      c = nullptr;  // One that comes later in this pass.
    });
    c = std::make_unique<Owned>(*announcer, calls, 'c');
    d = std::make_unique<Owned>(*announcer, calls, 'd', [&] { a = nullptr; });  // One that came earlier.
    Subscription f;
    bool added = false;
    const Subscription e = announcer->Listen([&] {
      calls += 'e';
      // Comes in the next pass; a one-shot notifier has none, and lets it go.
      if (!std::exchange(added, true)) f = announcer->Listen([&] { calls += 'f'; });
    });

    WithinWatchdog([&] { announcer->Announce(); });
    // a is called before d destroys it, b removes c before its turn, and f joins too late for this
    // pass.
    EXPECT_EQ(calls, "abde");
    if (!kind.notifies_again) continue;
    WithinWatchdog([&] { announcer->Announce(); });
    // The second pass adds "def": a, b and c are gone, and e does not add another f because added
    // is already true.
    EXPECT_EQ(calls, "abdedef");
  }
}

TEST(AnyNotifier, LetsAListenerLetGoOfIt) {
  for (const NotifierKind& kind : kNotifierKinds) {
    SCOPED_TRACE(kind.name);
    const auto announcer = kind.make();
    int calls = 0;
    Subscription first = announcer->Listen([&] { ++calls; });
    // Declared before it is assigned, so that the callback can refer to its own subscription.
    Subscription last;
    last = announcer->Listen([&] {
      ++calls;
      first.Reset();
      last.Reset();
      // The pass is still running inside the notifier, which therefore has to survive the loss of
      // its last outside reference until the call returns.
      announcer->Drop();
    });
    announcer->Announce();
    EXPECT_EQ(calls, 2);
  }
}

// The other thread's call is held until the listener's removal has begun; the removal must wait for it to end.
TEST(AnyNotifier, RemoveFromAnotherThreadWaitsForTheCallAndNoneComesAfter) {
  for (const NotifierKind& kind : kNotifierKinds) {
    SCOPED_TRACE(kind.name);
    for (int round = 0; round < 50; ++round) {
      const auto announcer = kind.make();
      std::atomic<bool> entered = false, left = false;
      std::atomic<int> calls = 0;
      auto owned = std::make_unique<int>(1);
      Subscription subscription = announcer->Listen([&, value = owned.get()] {
        entered = true;
        // Grows from 0 to 980 yields over the rounds, so that the removal meets the call at
        // different stages.
        for (int spin = 0; spin < round * 20; ++spin) std::this_thread::yield();
        calls += *value;
        left = true;
      });
      {
        const platform::Thread announcing([&] {
          // Three passes let a notifier that repeats try to call the listener during and after the
          // removal.
          for (int times = 0; times < 3; ++times) announcer->Announce();
        });
        while (!entered) std::this_thread::yield();
        WithinWatchdog([&] { subscription.Reset(); });
        // The flag is set at the end of the call, so it proves that Reset did not return in the
        // middle of it.
        ASSERT_TRUE(left);
        // Freed as soon as the removal returns; a call still running or coming later would read
        // freed memory.
        owned = nullptr;
      }
      const int seen = calls;
      announcer->Announce();
      ASSERT_EQ(calls, seen);
    }
  }
}

TEST(Operation, IsCancelledByTheNextOne) {
  TNotifierOperation operations;
  int told = 0;
  operations.AddListener(MakeRef<TNotifyNoMmgEventListener>([&] { ++told; }));
  const int32_t id = operations.GetCurrentOperation();
  EXPECT_FALSE(operations.IsOperationCanceled(id));
  // Makes another operation current, which cancels the earlier id and tells the listener once.
  operations.NextOperation();
  EXPECT_TRUE(operations.IsOperationCanceled(id));
  EXPECT_EQ(told, 1);
}

TEST(LinksList, ConnectsOnlyWhileActiveAndAlive) {
  const auto notifier = MakeRef<TNotifierBase>();
  int calls = 0;
  const auto listener = MakeRef<TNotifyNoMmgEventListener>([&] { ++calls; });
  // Runs one pass and returns how many calls it made, setting the count back to zero for the next
  // check.
  const auto fired = [&] {
    notifier->Notify(nullptr);
    return std::exchange(calls, 0);
  };
  auto links = MakeRef<TListenerNotifierLinksList>();

  // Added while the list is inactive, so the pair is kept but not connected.
  links->Add(listener, notifier);
  EXPECT_EQ(fired(), 0);
  links->ActivateLinks();
  // Activating again must not connect the first pair twice. With the pair added next, which
  // connects at once, a pass makes two calls; a double connection would show as more.
  links->ActivateLinks();
  links->Add(listener, notifier);
  EXPECT_EQ(fired(), 2);
  links->DeactivateLinks();
  EXPECT_EQ(fired(), 0);
  links->ActivateLinks();
  // Releasing an active list has to disconnect its pairs, although listener and notifier both live
  // on.
  links = nullptr;
  EXPECT_EQ(fired(), 0);
}

TEST(TimeCheck, FiresOnceAnIntervalAlsoAcrossTheWrap) {
  // Returns the ticks at which the listener fired: the predicate feeds it a tick and drops that
  // tick if nothing happened.
  const auto fired_at = [](std::vector<uint32_t> ticks) {
    bool fired = false;
    TListenerTimeCheck listener(1000, [&] { fired = true; });
    std::erase_if(ticks, [&](uint32_t now) {
      listener.CheckTime(now);
      return !std::exchange(fired, false);
    });
    return ticks;
  };
  // The first check fires at once. From 5000 the next is due at 6000, and from there 6999 is one
  // tick short of 7000.
  EXPECT_THAT(fired_at({5000, 5500, 6000, 6999, 7000}), ElementsAre(5000, 6000, 7000));
  EXPECT_THAT(fired_at({0xFFFFF000, 5}), ElementsAre(0xFFFFF000, 5));
  // From 0xFFFFFF00 there are 256 ticks to the wrap, so the interval of 1000 ends at 1000 - 256 =
  // 744.
  EXPECT_THAT(fired_at({0xFFFFFF00, 0xFFFFFFF0, 743, 744}), ElementsAre(0xFFFFFF00, 744));
  // A large step back is not taken for a wrap, so the second tick does not fire.
  EXPECT_THAT(fired_at({0x30000000, 5}), ElementsAre(0x30000000));
  EXPECT_THROW(TListenerTimeCheck(3'600'001, [] {}), EAssertionFailed);
}

TEST(TtlCheck, CleansUpOnceAfterTheLastUse) {
  // The second start lies 256 ticks before the wrap, so the same steps also run across it.
  for (const uint32_t start : {1500u, 0xFFFFFF00u}) {
    int runs = 0;
    TListenerTTLCheck listener(40000, [&] { ++runs; });
    listener.ActivateAndUse();
    // The lifetime counts from this first check after the use: it has not ended at start + 39999
    // and ends at start + 40000. The later check does nothing, since the listener is no longer
    // active.
    listener.CheckTime(start);
    listener.ActivateAndUse();  // Already active: the time is not extended.
    listener.CheckTime(start + 1);
    listener.CheckTime(start + 39999);
    EXPECT_EQ(runs, 0);
    listener.CheckTime(start + 40000);
    listener.CheckTime(start + 90000);
    EXPECT_EQ(runs, 1);

    listener.ActivateAndUse();
    listener.CheckTime(start + 100000);
    // The use takes effect at the next check, start + 140000, which would otherwise have cleaned
    // up. The lifetime then runs from there to start + 180000.
    listener.UpdateUseTime();
    listener.CheckTime(start + 140000);
    EXPECT_EQ(runs, 1);
    listener.CheckTime(start + 180000);
    EXPECT_EQ(runs, 2);
  }
}

TEST(ListenerSync, FoldsNotificationsIntoOneCallback) {
  const auto time = MakeRef<TNotifierTime>();
  int calls = 0;
  const auto listener = MakeRef<TNotifyEventListenerSync>(time, 1000, [&] { ++calls; });
  time->Notify(0);
  // Ten notifications wait for the interval that began at tick 0. One callback at 1000 answers
  // them together, and 2000 finds nothing pending.
  for (int i = 0; i < 10; ++i) listener->Notification(nullptr);
  time->Notify(999);
  EXPECT_EQ(calls, 0);
  time->Notify(1000);
  time->Notify(2000);
  EXPECT_EQ(calls, 1);
}

class GarbageCollector : public testing::Test {
 protected:
  // The braces build the thread object directly in the caller, without a copy or move.
  TGarbageCollectorThread Start(uint32_t sleep_ms) { return {closing_, counter_, time_, sleep_ms}; }

  const Ref<TNotifierOneOperation> closing_ = MakeRef<TNotifierOneOperation>();
  const Ref<TNotifierTime> time_ = MakeRef<TNotifierTime>();
  const Ref<IInternalPerformanceCounter> counter_ = MakePerformanceCounterList("")->CreateAndAddNewCounter("GCTimer");
};

TEST_F(GarbageCollector, OutlivesAFailingListenerWhileOthersComeAndGo) {
  const Subscription failing(time_, MakeRef<TListenerTimeCheck>(0, [] { throw Exception("flush"); }));
  const auto thread = Start(1);
  for (int i = 0; i < 5; ++i) {
    std::atomic<int> passes = 0;
    // Added after the failing listener, so it is reached only if the exception stops neither the
    // pass nor the thread.
    const Subscription counting(time_, MakeRef<TListenerTimeCheck>(0, [&] { ++passes; }));
    ASSERT_TRUE(test::Eventually([&] { return passes >= 2; }));
  }
}

TEST_F(GarbageCollector, PassesAtARequestWithoutWaitingOutItsPause) {
  std::atomic<int> passes = 0;
  const Subscription counting(time_, MakeRef<TListenerTimeCheck>(0, [&] { ++passes; }));
  // With a pause of an hour, the first pass must come before the pause and the second can only
  // come from the request.
  const auto thread = Start(3'600'000);
  ASSERT_TRUE(test::Eventually([&] { return passes == 1; }));
  time_->RequestPass();
  EXPECT_TRUE(test::Eventually([&] { return passes == 2; }));
}

TEST_F(GarbageCollector, StopsWithoutWaitingOutItsPause) {
  {
    const auto thread = Start(3'600'000);
    // Once the first pass is counted the thread is in its long pause or about to enter it, and
    // leaving the scope must end it promptly.
    ASSERT_TRUE(test::Eventually([&] { return counter_->GetCounter() == 1; }));
  }
  closing_->ExecuteOperation();
  // Started after closing, the thread must make no pass. The temporary is destroyed at the end of
  // this statement, before the counter is read.
  Start(0);
  EXPECT_EQ(counter_->GetCounter(), 1u);
}

}  // namespace
}  // namespace zav
