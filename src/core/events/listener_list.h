// The listeners of one notifier, and the passes that call them.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ref.h"

namespace zav {

// No listener is called under the lock, so a listener may add and remove listeners of its own notifier, itself too.
//
// Once Remove has returned, the listener is called no more, and no call to it runs on another thread: Remove waits for
// those. It never waits for a call on its own thread, further up the stack, which would wait for itself; that call runs
// on, but its pass, and any other, skip the listener from then on. A listener added during a pass waits for the next,
// so that no pass goes on for ever.
template <class Listener>
class TListenerList {
 public:
  TListenerList() = default;
  TListenerList(const TListenerList&) = delete;
  TListenerList& operator=(const TListenerList&) = delete;

  // A listener added twice is called twice, and removed once at a time.
  void Add(Ref<Listener> listener) {
    const std::lock_guard lock(mutex_);
    listeners_.push_back(std::move(listener));
  }

  void Remove(const Ref<Listener>& listener) {
    Ref<Listener> removed;  // Let go of once the lock is, since its end may call here again.
    std::unique_lock lock(mutex_);
    const auto found = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (found != listeners_.rend()) {
      const size_t index = listeners_.rend() - found - 1;
      removed = std::move(listeners_[index]);
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(index));
      for (Pass* pass = passes_; pass; pass = pass->older) {
        if (index < pass->next) --pass->next;
        if (index < pass->end) --pass->end;
      }
    }
    // Only calls that had begun: a listener that is still in the list, added twice, may be called again meanwhile.
    const uint64_t begun = calls_begun_;
    const auto elsewhere = [&] {
      for (const Pass* pass = passes_; pass; pass = pass->older) {
        if (pass->calling == listener.get() && pass->call <= begun && pass->thread != std::this_thread::get_id()) {
          return true;
        }
      }
      return false;
    };
    if (!elsewhere()) return;
    ++waiting_;
    call_ended_.wait(lock, [&] { return !elsewhere(); });
    --waiting_;
  }

  // Calls `visit` with each listener, holding a reference to it meanwhile. Allocates nothing. An exception from `visit`
  // ends the pass and goes on to the caller.
  template <class Visit>
  void ForEach(const Visit& visit) {
    Pass pass;
    Ref<Listener> listener;
    for (bool first = true;; first = false) {
      {
        const std::lock_guard lock(mutex_);
        if (first) {
          pass.end = listeners_.size();
          pass.older = std::exchange(passes_, &pass);
        } else {
          EndCall(pass);
        }
        if (pass.next >= pass.end) return Unlink(pass);
        listener = listeners_[pass.next++];
        pass.calling = listener.get();
        pass.call = ++calls_begun_;
      }
      const auto end_on_failure = [&] {
        listener = nullptr;
        const std::lock_guard lock(mutex_);
        EndCall(pass);
        Unlink(pass);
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
  // One run over the listeners, on the stack of the thread that runs it.
  struct Pass {
    const std::thread::id thread = std::this_thread::get_id();
    size_t next = 0;  // The index of the listener to call after the one being called.
    size_t end = 0;   // Past the last listener that was there when the pass began.
    const Listener* calling = nullptr;
    uint64_t call = 0;  // When the call began, in calls begun.
    Pass* older = nullptr;
  };

  // These two are run under the lock.
  void EndCall(Pass& pass) {
    pass.calling = nullptr;
    if (waiting_ > 0) call_ended_.notify_all();
  }
  void Unlink(Pass& pass) {
    Pass** link = &passes_;
    while (*link != &pass) link = &(*link)->older;
    *link = pass.older;
  }

  std::mutex mutex_;  // Of all below.
  std::condition_variable call_ended_;
  std::vector<Ref<Listener>> listeners_;
  Pass* passes_ = nullptr;  // Those under way, the newest first.
  uint64_t calls_begun_ = 0;
  int waiting_ = 0;
};

}  // namespace zav
