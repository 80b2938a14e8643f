// Other programs, started by this one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zav::platform {

// Safe from any thread. Destruction leaves the program running.
class Process {
 public:
  virtual ~Process() = default;

  // Returns false when the wait itself fails. On Windows a queued asynchronous call ends the wait too.
  virtual bool Wait() = 0;
  virtual void Terminate() = 0;
};

struct ProgramStart {
  std::string program;
  // Each reaches the program as one argument, whatever blanks and quotes it holds.
  std::vector<std::string> arguments;
  // The native build has no use for these two. An empty verb is the file's default one.
  bool shown = false;
  std::string verb = {};
};

// Raises SystemError. Returns null when the shell gave the job to a program that was already running.
std::unique_ptr<Process> StartProgramByShell(const ProgramStart& start);

}  // namespace zav::platform
