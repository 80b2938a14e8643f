// The outcome of a call to the operating system.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zav::platform {

struct Status {
  enum class Kind { kOk, kNotFound, kExists, kDenied, kOther };

  Kind kind = Kind::kOk;
  int code = 0;  // The system's own error number.

  // The calling thread's last system error.
  static Status Last();

  bool Ok() const { return kind == Kind::kOk; }
  bool NotFound() const { return kind == Kind::kNotFound; }
  // The system's text for `code`.
  std::string Message() const;
  // Raises SystemError unless the call succeeded. `subject` names what was worked on, usually a file.
  void Check(std::string_view subject) const;
};

class SystemError : public std::runtime_error {
 public:
  SystemError(Status status, std::string_view subject);
  Status status() const { return status_; }

 private:
  Status status_;
};

}  // namespace zav::platform
