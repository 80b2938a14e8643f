// The one guard of every function that an outside storage library calls back. The library's frames lie between the
// callback and its caller, so no exception may pass: the body's answer goes back, or `failed` when the body raises.
#pragma once

#include <optional>

#include "core/exception.h"

namespace zav {

template <class Answer, class Body>
Answer AnswerLibrary(Answer failed, Body&& body) noexcept {
  std::optional<Answer> answer;
  IgnoreErrors([&] { answer = body(); });
  return answer.value_or(failed);
}

}  // namespace zav
