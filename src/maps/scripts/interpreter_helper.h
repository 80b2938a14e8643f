// Runs a script file in an outside interpreter program.
#pragma once

#include <memory>

#include "maps/scripts/script_helper.h"
#include "platform/process.h"

namespace zav {

// Starts the interpreter with the script file and the parameters, and answers 0 without waiting for it. The next run,
// Finish and destruction each end a program that is still running.
class InterpreterHelper final : public TBaseScriptHelper {
 public:
  explicit InterpreterHelper(TScriptConfigParams params) : TBaseScriptHelper(std::move(params)) {}
  ~InterpreterHelper() override { EndProgram(); }

  bool Prepare() override { return true; }
  bool Finish() override;
  bool WaitForProgram() override;

 private:
  ScriptValue DoRun(std::span<const ScriptValue> parameters) override;
  void EndProgram();

  const Ref<IReadWriteSync> program_lock_ = MakeSyncCS();
  std::shared_ptr<platform::Process> program_;  // Shared with the threads that wait for it.
};

}  // namespace zav
