// The root of the system's exceptions, and preconditions that raise instead of aborting.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zav {

// Each component derives its own family. Code that must stop every failure catches std::exception or `...`, since
// platform::SystemError and std::bad_alloc stand beside this class.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
};

// A text that is not the number, date or GUID that it should be.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Ends an operation without anything to tell the user.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// Raises EAssertionFailed with the text "<message> (<file>, line <n>)".
[[noreturn]] void FailAssertion(std::string_view message = "Assertion failure",
                                std::source_location where = std::source_location::current());

// A precondition. It holds in every build.
template <class Condition>
void Assert(const Condition& condition, const char* message = "Assertion failure",
            std::source_location where = std::source_location::current()) {
  if (!condition) [[unlikely]]
    FailAssertion(message, where);
}

// The name of the exception's class without its namespace, for messages and logs.
std::string ExceptionClassName(const std::exception& error);

// Runs `body`, then `cleanup`, also when `body` raises. Unlike a destructor, `cleanup` may raise too; when both do,
// the caller gets the first exception.
template <class Body, class Cleanup>
void TryFinally(Body&& body, Cleanup&& cleanup) {
  try {
    body();
  } catch (...) {
    try {
      cleanup();
    } catch (...) {
    }
    throw;
  }
  cleanup();
}

// Runs `body` where a failure has nobody to go to (a destructor, a callback). Returns whether it succeeded.
template <class Body>
bool IgnoreErrors(Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zav
