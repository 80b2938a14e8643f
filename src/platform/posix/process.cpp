#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/file_system.h"
#include "platform/status.h"

namespace zav::platform {
namespace {

// The child is reaped only on destruction, so until then its number cannot come to mean another process.
class PosixProcess final : public Process {
 public:
  explicit PosixProcess(pid_t id) : id_(id) {}
  ~PosixProcess() override { waitpid(id_, nullptr, WNOHANG); }

  bool Wait() override {
    siginfo_t info{};
    while (waitid(P_PID, id_, &info, WEXITED | WNOWAIT) != 0) {
      if (errno != EINTR) return false;
    }
    return true;
  }

  void Terminate() override {
    if (kill(id_, SIGKILL) == 0) Wait();
  }

 private:
  const pid_t id_;
};

}  // namespace

std::unique_ptr<Process> StartProgramByShell(const ProgramStart& start) {
  std::vector<std::string> words = start.arguments;
  words.insert(words.begin(), SystemPath(start.program));
  std::vector<char*> argv(words.size() + 1);
  for (size_t i = 0; i < words.size(); ++i) argv[i] = words[i].data();

  pid_t id = 0;
  errno = posix_spawnp(&id, argv[0], nullptr, nullptr, argv.data(), environ);
  if (errno != 0) throw SystemError(Status::Last(), start.program);
  return std::make_unique<PosixProcess>(id);
}

}  // namespace zav::platform
