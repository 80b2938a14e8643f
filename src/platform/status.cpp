#include "platform/status.h"

namespace zav::platform {

void Status::Check(std::string_view subject) const {
  if (!Ok()) throw SystemError(*this, subject);
}

SystemError::SystemError(Status status, std::string_view subject)
    : std::runtime_error(std::string(subject) + ": " + status.Message() + " (" + std::to_string(status.code) + ")"),
      status_(status) {}

}  // namespace zav::platform
