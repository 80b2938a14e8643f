// The bounds, errors and growth that all lists share.
#pragma once

#include "core/exception.h"

namespace zav {

class EListError : public Exception {
 public:
  using Exception::Exception;
};

class ESimpleInterfaceListError : public EListError {
 public:
  using EListError::EListError;
};

namespace list_rules {

inline constexpr char kBadIndex[] = "List index out of bounds (%d)";
inline constexpr char kBadCapacity[] = "List capacity out of bounds (%d)";
inline constexpr char kBadCount[] = "List count out of bounds (%d)";

std::string Message(const char* pattern, int value);

// Raises `Error` unless low <= value <= high.
template <class Error = EListError>
void Check(const char* pattern, int value, int low, int high) {
  if (value < low || value > high) [[unlikely]]
    throw Error(Message(pattern, value));
}

template <class Error = EListError>
void CheckIndex(int index, size_t count) {
  Check<Error>(kBadIndex, index, 0, static_cast<int>(count) - 1);
}

constexpr int GrownCapacity(int capacity) { return capacity + (capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4); }

}  // namespace list_rules
}  // namespace zav
