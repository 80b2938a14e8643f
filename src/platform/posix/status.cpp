#include "platform/status.h"

#include <cerrno>
#include <system_error>

namespace zav::platform {

Status Status::Last() {
  switch (const int code = errno) {
    case ENOENT:
    case ENOTDIR:
      return {Kind::kNotFound, code};
    case EEXIST:
      return {Kind::kExists, code};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return {Kind::kDenied, code};
    default:
      return {Kind::kOther, code};
  }
}

std::string Status::Message() const { return std::generic_category().message(code); }

}  // namespace zav::platform
