// The listeners of one notifier, and the passes that call them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ref.h"

namespace zav {

// What every listener list shares: the calls under way and the removals that wait for them. One lock serves every
// list, so that a removal sees all the waits of the process at once and can tell one that would never end.
class TListenerCalls {
 public:
  TListenerCalls() = default;
  TListenerCalls(const TListenerCalls&) = delete;
  TListenerCalls& operator=(const TListenerCalls&) = delete;

 protected:
  // One run over the listeners, on the stack of the thread that runs it.
  struct Pass {
    const std::thread::id thread = std::this_thread::get_id();
    size_t next = 0;  // The index of the listener to call after the one being called.
    size_t end = 0;   // Past the last listener that was there when the pass began.
    const void* calling = nullptr;
    uint64_t call = 0;  // When the call began, in calls begun.
    Pass* older = nullptr;
  };

  static std::unique_lock<std::mutex> Lock();

  // These run under the lock.
  void BeginPass(Pass& pass, size_t listeners);
  void BeginCall(Pass& pass, const void* listener);
  static void EndCall(Pass& pass);
  void EndPass(Pass& pass);
  // The passes go on over the others as they were.
  void Removed(size_t index);
  // Returns once no call to `listener` that had begun runs on another thread, but for a call whose thread waits, in a
  // removal, for one that this thread makes: directly, or through the removals of other threads. Such a call goes on
  // once this thread's call has ended.
  void WaitForCalls(std::unique_lock<std::mutex>& lock, const void* listener);

 private:
  struct Wait;
  struct Shared;

  static Shared& TheShared();
  static bool Reaches(std::thread::id from, std::thread::id to);
  bool Awaits(const Wait& wait) const;

  Pass* passes_ = nullptr;  // Those under way, the newest first.
  uint64_t calls_begun_ = 0;
};

// No listener is called under the lock, so a listener may add and remove listeners of its own notifier, itself too.
//
// Once Remove has returned, the listener is called no more, and no call to it runs on another thread: Remove waits for
// those. It never waits for a call on its own thread, further up the stack, which would wait for itself; that call runs
// on, but its pass, and any other, skip the listener from then on. Nor does it wait for a call whose thread is itself
// waiting, in a removal, for a call that this thread makes (two listeners on two threads that remove each other): the
// removal that would close that circle returns at once, and the call that it leaves running goes on only after the
// remover's own call has ended. A listener added during a pass waits for the next, so that no pass goes on for ever.
template <class Listener>
class TListenerList final : public TListenerCalls {
 public:
  TListenerList() = default;

  // A listener added twice is called twice, and removed once at a time.
  void Add(Ref<Listener> listener) {
    const auto lock = Lock();
    listeners_.push_back(std::move(listener));
  }

  void Remove(const Ref<Listener>& listener) {
    Ref<Listener> removed;  // Let go of once the lock is, since its end may call here again.
    auto lock = Lock();
    const auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (found != listeners_.rend()) {
      const size_t index = listeners_.rend() - found - 1;
      removed = std::move(listeners_[index]);
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(index));
      Removed(index);
    }
    WaitForCalls(lock, listener.get());
  }

  // Calls `visit` with each listener, holding a reference to it meanwhile. Allocates nothing. An exception from `visit`
  // ends the pass and goes on to the caller.
  template <class Visit>
  void ForEach(const Visit& visit) {
    Pass pass;
    Ref<Listener> listener;
    for (bool first = true;; first = false) {
      {
        const auto lock = Lock();
        if (first) {
          BeginPass(pass, listeners_.size());
        } else {
          EndCall(pass);
        }
        if (pass.next >= pass.end) return EndPass(pass);
        listener = listeners_[pass.next++];
        BeginCall(pass, listener.get());
      }
      const auto end_on_failure = [&] {
        listener = nullptr;
        const auto lock = Lock();
        EndCall(pass);
        EndPass(pass);
      };
      try {
        visit(*listener);
      } catch (...) {
        end_on_failure();
        throw;
      }
      listener = nullptr;
    }
  }

 private:
  std::vector<Ref<Listener>> listeners_;  // Under the lock.
};

}  // namespace zav
