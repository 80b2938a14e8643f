// How the outside database storage fails: what the library answers, and what it lacks.
#pragma once

#include "core/exception.h"

namespace zav {

class EETSBaseError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr char kETSCriticalError[] = "Unknown critical error at external tile storage";

// clang-format off
struct EETSCriticalError : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSDeadConnection : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSNoSpaceAvailable : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSReadOnlyConnection : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSCannotConnect : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSDataTruncation : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSCannotParseTile : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSCantCreateTable : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSUnknownError : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSFailed : EETSBaseError { using EETSBaseError::EETSBaseError; };
struct EETSNoRoutine : EETSBaseError { using EETSBaseError::EETSBaseError; };
// clang-format on

}  // namespace zav
