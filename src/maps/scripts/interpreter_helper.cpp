#include "maps/scripts/interpreter_helper.h"

namespace zav {

bool InterpreterHelper::Finish() {
  EndProgram();
  return true;
}

bool InterpreterHelper::WaitForProgram() {
  const auto program = [this] {
    ReadLock lock(program_lock_);
    return program_;
  }();
  return program && program->Wait();
}

ScriptValue InterpreterHelper::DoRun(std::span<const ScriptValue> parameters) {
  platform::ProgramStart start{params_.Interpreter, {params_.FileName}, params_.AllowUI};
  for (const ScriptValue& parameter : parameters) start.arguments.push_back(ScriptValueToArgument(parameter));
  WriteLock lock(program_lock_);
  EndProgram();
  program_ = platform::StartProgramByShell(start);
  return {int32_t{0}};
}

void InterpreterHelper::EndProgram() {
  WriteLock lock(program_lock_);
  if (const auto program = std::exchange(program_, nullptr)) program->Terminate();
}

}  // namespace zav
