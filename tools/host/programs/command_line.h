// The frame of a small console program.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/win32/wide.h"

namespace zav::host {

// Returns the exit code. What `run` raises is printed.
inline int RunProgram(int count, wchar_t** words, void (*run)(const std::vector<std::string>& arguments)) {
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(platform::FromWide(words[i]));
  try {
    run(arguments);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

}  // namespace zav::host
