#include "platform/thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zav::platform {

void SetCurrentThreadPriority(ThreadPriority) {}
void SetCurrentThreadName(const std::string&) {}
uint64_t CurrentThreadId() { return std::hash<std::thread::id>{}(std::this_thread::get_id()); }

struct Thread::State {
  std::mutex starting;  // Holds the body back until `thread` is set.
  std::thread thread;
};

Thread::Thread(std::function<void()> body, ThreadPriority) : state_(std::make_unique<State>()) {
  const std::lock_guard lock(state_->starting);
  state_->thread = std::thread([&starting = state_->starting, body = std::move(body)] {
    starting.lock();
    starting.unlock();
    try {
      body();
    } catch (...) {
    }
  });
}

Thread::~Thread() {
  if (IsCurrent()) {
    state_->thread.detach();
  } else {
    state_->thread.join();
  }
}

void Thread::SetPriority(ThreadPriority) {}
bool Thread::IsCurrent() const { return state_->thread.get_id() == std::this_thread::get_id(); }

struct Event::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool is_set = false;
};

Event::Event() : state_(std::make_unique<State>()) {}
Event::~Event() = default;

void Event::Set() {
  const std::lock_guard lock(state_->mutex);
  state_->is_set = true;
  state_->changed.notify_all();
}

void Event::Reset() {
  const std::lock_guard lock(state_->mutex);
  state_->is_set = false;
}

void Event::Wait() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [this] { return state_->is_set; });
}

bool Event::WaitFor(uint32_t milliseconds) {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return state_->is_set; });
}

}  // namespace zav::platform
