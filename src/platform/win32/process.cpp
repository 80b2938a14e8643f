#include "platform/process.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/status.h"
#include "platform/win32/wide.h"

namespace zav::platform {
namespace {

class WindowsProcess final : public Process {
 public:
  explicit WindowsProcess(HANDLE handle) : handle_(handle) {}
  ~WindowsProcess() override { CloseHandle(handle_); }

  bool Wait() override { return WaitForSingleObjectEx(handle_, INFINITE, TRUE) != WAIT_FAILED; }
  void Terminate() override { TerminateProcess(handle_, 0); }

 private:
  HANDLE handle_;
};

// The inverse of CommandLineToArgvW, for which backslashes are special only before a quote.
std::string Quote(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\r\n\v\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '"') quoted.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    quoted += c;
  }
  return quoted.append(backslashes, '\\') + '"';
}

}  // namespace

std::unique_ptr<Process> StartProgramByShell(const ProgramStart& start) {
  std::wstring parameters;
  for (const std::string& argument : start.arguments) {
    parameters += (parameters.empty() ? L"" : L" ") + ToWide(Quote(argument));
  }
  const std::wstring verb = ToWide(start.verb);
  const std::wstring program = ToWide(start.program);

  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // A failure is raised, so the shell need not also hold the thread up with a box of its own.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NO_CONSOLE | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = verb.empty() ? nullptr : verb.c_str();
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  info.nShow = start.shown ? SW_SHOWNORMAL : SW_HIDE;
  if (!ShellExecuteExW(&info)) throw SystemError(Status::Last(), start.program);
  return info.hProcess ? std::make_unique<WindowsProcess>(info.hProcess) : nullptr;
}

}  // namespace zav::platform
