#include "platform/thread.h"

#include <process.h>
#include <windows.h>

#include "platform/status.h"
#include "platform/win32/handle.h"

namespace zav::platform {
namespace {

void ApplyPriority(HANDLE thread, ThreadPriority priority) {
  constexpr int kLevels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL,
                             THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                             THREAD_PRIORITY_TIME_CRITICAL};
  if (priority <= ThreadPriority::kTimeCritical) SetThreadPriority(thread, kLevels[static_cast<int>(priority)]);
}

// The thread owns its body, since the body may destroy the Thread.
unsigned __stdcall RunBody(void* argument) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
  try {
    (*body)();
  } catch (...) {
  }
  return 0;
}

// Debuggers learn a thread's name from an exception with this code.
constexpr DWORD kThreadNameException = 0x406D1388;

LONG CALLBACK IgnoreThreadName(EXCEPTION_POINTERS* info) {
  return info->ExceptionRecord->ExceptionCode == kThreadNameException ? EXCEPTION_CONTINUE_EXECUTION
                                                                      : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void SetCurrentThreadPriority(ThreadPriority priority) { ApplyPriority(GetCurrentThread(), priority); }

uint64_t CurrentThreadId() { return GetCurrentThreadId(); }

void SetCurrentThreadName(const std::string& name) {
  if (name.empty() || !IsDebuggerPresent()) return;
  void* handler = AddVectoredExceptionHandler(1, IgnoreThreadName);
  if (!handler) return;
  constexpr ULONG_PTR kCallingThread = 0xFFFFFFFF;
  const ULONG_PTR arguments[] = {0x1000, reinterpret_cast<ULONG_PTR>(name.c_str()), kCallingThread, 0};
  RaiseException(kThreadNameException, 0, 4, arguments);
  RemoveVectoredExceptionHandler(handler);
}

struct Thread::State {
  Handle handle;
  unsigned id = 0;
};

Thread::Thread(std::function<void()> body, ThreadPriority priority) : state_(std::make_unique<State>()) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  const uintptr_t handle = _beginthreadex(nullptr, 0, RunBody, owned.get(), CREATE_SUSPENDED, &state_->id);
  if (handle == 0) throw SystemError(Status::Last(), "Thread");
  static_cast<void>(owned.release());
  state_->handle = Own(reinterpret_cast<HANDLE>(handle));
  SetPriority(priority);
  ResumeThread(state_->handle.get());
}

Thread::~Thread() {
  if (!IsCurrent()) WaitForSingleObject(state_->handle.get(), INFINITE);
}

void Thread::SetPriority(ThreadPriority priority) { ApplyPriority(state_->handle.get(), priority); }
bool Thread::IsCurrent() const { return state_->id == GetCurrentThreadId(); }

struct Event::State {
  Handle handle = Own(CreateEventW(nullptr, TRUE, FALSE, nullptr));
};

Event::Event() : state_(std::make_unique<State>()) {
  if (!state_->handle) throw SystemError(Status::Last(), "Event");
}

Event::~Event() = default;
void Event::Set() { SetEvent(state_->handle.get()); }
void Event::Reset() { ResetEvent(state_->handle.get()); }
void Event::Wait() { WaitFor(INFINITE); }

bool Event::WaitFor(uint32_t milliseconds) {
  return WaitForSingleObject(state_->handle.get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace zav::platform
