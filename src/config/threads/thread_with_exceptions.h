// A thread whose failure the user gets to see.
#pragma once

#include <functional>
#include <string>

#include "core/exception.h"
#include "platform/desktop.h"
#include "platform/thread.h"

namespace zav {

// Runs from construction; destruction waits for it. The worker shows the message box itself, as the host offers no
// way to have its own thread do that.
class TThreadWithExceptions {
 public:
  TThreadWithExceptions(platform::ThreadPriority priority, std::string name, std::function<void()> callback)
      : thread_([name = std::move(name), callback = std::move(callback)] { Run(name, callback); }, priority) {}

 private:
  static void Run(const std::string& name, const std::function<void()>& callback) {
    platform::SetCurrentThreadName(name);
    try {
      callback();
    } catch (const std::exception& error) {
      platform::CurrentDesktop().ShowMessage(ExceptionClassName(error) + ": " + error.what(), name);
    }
  }

  platform::Thread thread_;
};

}  // namespace zav
