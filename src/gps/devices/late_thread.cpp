#include "gps/devices/late_thread.h"

#include <atomic>
#include <optional>

#include "core/exception.h"
#include "platform/clock.h"
#include "platform/thread.h"

namespace zav {
namespace {

std::atomic<int> running{0};

}  // namespace

// The thread holds it too, so that the last of the two to let go destroys the thread object: the thread itself, when it
// was given up, which then is not waited for.
struct LateThread::Shared {
  std::atomic<bool> ended{false};
  std::optional<platform::Thread> thread;
};

LateThread::LateThread(std::function<void()> body) : shared_(std::make_shared<Shared>()) {
  ++running;
  try {
    shared_->thread.emplace([shared = shared_, body = std::move(body)]() mutable {
      IgnoreErrors(body);
      body = nullptr;  // What it owns goes first, so that nothing of it is left once the end is known.
      --running;
      shared->ended = true;
    });
  } catch (...) {
    --running;
    throw;
  }
}

LateThread::~LateThread() = default;

bool LateThread::HasEnded() const { return shared_->ended; }
bool LateThread::IsCurrent() const { return shared_->thread->IsCurrent(); }
int LateThread::Running() { return running; }

bool AwaitEnd(const std::function<bool()>& ended, const std::function<void()>& nudge) {
  constexpr int kLooks = 9;
  constexpr uint32_t kApartMs = 128;
  constexpr uint32_t kLastWaitMs = 896;
  platform::Clock& clock = platform::CurrentClock();
  for (int look = 0; look < kLooks; ++look) {
    if (look > 0) clock.Sleep(kApartMs);
    nudge();
    clock.Sleep(0);
    if (ended()) return true;
  }
  for (uint32_t waited = 0; waited < kLastWaitMs; waited += kApartMs) {
    clock.Sleep(kApartMs);
    if (ended()) return true;
  }
  return false;
}

}  // namespace zav
