// A thread that its owner can give up. A device's worker may be stuck in a call to the system, such as the opening of a
// port, for longer than anyone should wait; it is then left to end by itself. Its body must therefore own, through
// counted references, all that it touches, and must not reach its owner's state once given up.
#pragma once

#include <functional>
#include <memory>

namespace zav {

class LateThread {
 public:
  explicit LateThread(std::function<void()> body);
  // Does not wait for a thread that is still running.
  ~LateThread();
  LateThread(const LateThread&) = delete;
  LateThread& operator=(const LateThread&) = delete;

  bool HasEnded() const;
  bool IsCurrent() const;

  // How many bodies have not yet returned, in the whole process: while any has not, the module's code is still in use.
  static int Running();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// Waits as for a worker that was told to stop: looks 9 times, 128 ms apart, whether `ended`, and then up to 896 ms
// more. `nudge` runs before each look, to repeat a cancellation that may have come too early. Sleeps by the current
// clock. Returns whether it ended.
bool AwaitEnd(const std::function<bool()>& ended, const std::function<void()>& nudge);

}  // namespace zav
