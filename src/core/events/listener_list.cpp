#include "core/events/listener_list.h"

#include <condition_variable>
#include <new>

namespace zav {

// A removal that waits: for the calls to `listener` in `list` that had begun by `begun`, on other threads than its own,
// but for those on `passed` threads, whose waits would never end.
struct TListenerCalls::Wait {
  Wait(const TListenerCalls* list, const void* listener, uint64_t begun)
      : list(list), listener(listener), begun(begun) {}

  const TListenerCalls* const list;
  const void* const listener;
  const uint64_t begun;
  const std::thread::id thread = std::this_thread::get_id();
  std::vector<std::thread::id> passed;
  Wait* next = nullptr;

  bool IsFor(const Pass& pass) const {
    return pass.calling == listener && pass.call <= begun && pass.thread != thread &&
           std::ranges::find(passed, pass.thread) == passed.end();
  }
};

struct TListenerCalls::Shared {
  std::mutex mutex;
  std::condition_variable call_ended;
  Wait* waits = nullptr;  // The removals that wait, one a thread at most.
};

// Made at the first use, so that loading the module builds nothing.
TListenerCalls::Shared& TListenerCalls::TheShared() {
  static Shared shared;
  return shared;
}

std::unique_lock<std::mutex> TListenerCalls::Lock() { return std::unique_lock(TheShared().mutex); }

void TListenerCalls::BeginPass(Pass& pass, size_t listeners) {
  pass.end = listeners;
  pass.older = std::exchange(passes_, &pass);
}

void TListenerCalls::BeginCall(Pass& pass, const void* listener) {
  pass.calling = listener;
  pass.call = ++calls_begun_;
}

void TListenerCalls::EndCall(Pass& pass) {
  pass.calling = nullptr;
  if (TheShared().waits) TheShared().call_ended.notify_all();
}

void TListenerCalls::EndPass(Pass& pass) {
  Pass** link = &passes_;
  while (*link != &pass) link = &(*link)->older;
  *link = pass.older;
}

void TListenerCalls::Removed(size_t index) {
  for (Pass* pass = passes_; pass; pass = pass->older) {
    if (index < pass->next) --pass->next;
    if (index < pass->end) --pass->end;
  }
}

bool TListenerCalls::Awaits(const Wait& wait) const {
  for (const Pass* pass = passes_; pass; pass = pass->older) {
    if (wait.IsFor(*pass)) return true;
  }
  return false;
}

// Whether the thread `from` waits for a call on `to`, or for one on a thread that does, and so on. No such chain comes
// back to where it began, since the removal that would close it passes that call.
bool TListenerCalls::Reaches(std::thread::id from, std::thread::id to) {
  std::vector<std::thread::id> next{from};
  std::vector<std::thread::id> seen;
  while (!next.empty()) {
    const std::thread::id at = next.back();
    next.pop_back();
    if (std::ranges::find(seen, at) != seen.end()) continue;
    seen.push_back(at);
    for (const Wait* wait = TheShared().waits; wait; wait = wait->next) {
      if (wait->thread != at) continue;
      for (const Pass* pass = wait->list->passes_; pass; pass = pass->older) {
        if (!wait->IsFor(*pass)) continue;
        if (pass->thread == to) return true;
        next.push_back(pass->thread);
      }
    }
  }
  return false;
}

void TListenerCalls::WaitForCalls(std::unique_lock<std::mutex>& lock, const void* listener) {
  // Only calls that had begun: a listener that is still in the list, added twice, may be called again meanwhile.
  Wait wait(this, listener, calls_begun_);
  if (!Awaits(wait)) return;
  const std::thread::id self = std::this_thread::get_id();
  try {
    for (const Pass* pass = passes_; pass; pass = pass->older) {
      if (wait.IsFor(*pass) && Reaches(pass->thread, self)) wait.passed.push_back(pass->thread);
    }
  } catch (const std::bad_alloc&) {
    // Without the memory to follow the waits, it waits for every call: a circle then hangs, but no call outlives it.
    wait.passed.clear();
  }
  Shared& shared = TheShared();
  wait.next = shared.waits;
  shared.waits = &wait;
  shared.call_ended.wait(lock, [&] { return !Awaits(wait); });
  Wait** link = &shared.waits;
  while (*link != &wait) link = &(*link)->next;
  *link = wait.next;
}

}  // namespace zav
