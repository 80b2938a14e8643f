// Threads and the event that they wait on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zav::platform {

enum class ThreadPriority : uint8_t { kIdle, kLowest, kLower, kNormal, kHigher, kHighest, kTimeCritical };

// Priorities have no effect in the native build.
void SetCurrentThreadPriority(ThreadPriority priority);

// Tells the threads that run at the same time apart. A thread that has ended may pass its number on.
uint64_t CurrentThreadId();

// Tells an attached debugger the name. Does nothing without one, and in the native build.
void SetCurrentThreadName(const std::string& name);

// A thread that runs from construction. An exception that leaves `body` ends the thread and nothing else.
// Never make or destroy one while the module is being loaded or unloaded.
class Thread {
 public:
  explicit Thread(std::function<void()> body, ThreadPriority priority = ThreadPriority::kNormal);
  // Waits for the thread to end, unless it runs on that very thread.
  ~Thread();

  void SetPriority(ThreadPriority priority);
  bool IsCurrent() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A manual-reset event, initially not set. Safe from any thread.
class Event {
 public:
  Event();
  ~Event();

  void Set();
  void Reset();
  void Wait();
  // Returns false when the time ran out first. This is real time, not that of a replaced Clock.
  bool WaitFor(uint32_t milliseconds);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zav::platform
