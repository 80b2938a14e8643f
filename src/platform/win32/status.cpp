#include "platform/status.h"

#include <windows.h>

#include <iterator>

#include "platform/win32/wide.h"

namespace zav::platform {

Status Status::Last() {
  switch (const int code = static_cast<int>(GetLastError())) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
      return {Kind::kNotFound, code};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return {Kind::kExists, code};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return {Kind::kDenied, code};
    default:
      return {Kind::kOther, code};
  }
}

std::string Status::Message() const {
  wchar_t text[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                std::size(text), nullptr);
  while (length > 0 && (text[length - 1] <= L' ' || text[length - 1] == L'.')) --length;
  return length > 0 ? FromWide({text, length}) : "System error";
}

}  // namespace zav::platform
