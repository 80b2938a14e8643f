// The three ways to run a script. The engines come from a factory, which is kept alive for as long as they are.
#pragma once

#include <atomic>
#include <memory>

#include "core/exception.h"
#include "maps/scripts/script_helper.h"
#include "platform/process.h"

namespace zav {

// A failure of a script in the Script Control, with all that the control knows about it.
class EScriptControlError : public Exception {
 public:
  using Exception::Exception;
};

class TScriptControlHelper final : public TBaseScriptHelper {
 public:
  TScriptControlHelper(TScriptConfigParams params, Ref<IInterface> factory,
                       std::unique_ptr<platform::ScriptControl> control);

  bool Prepare() override;
  // Runs the exit function or statement. With neither, it lets go of the control for good.
  bool Finish() override;

 private:
  enum class State : uint8_t { kNotPrepared, kUnusable, kReady };

  ScriptValue DoRun(std::span<const ScriptValue> parameters) override;

  Ref<IInterface> factory_;
  std::unique_ptr<platform::ScriptControl> control_;
  std::atomic<State> state_{State::kNotPrepared};
};

// The script's function gets the parameters in reverse order, which scripts rely on.
class TActiveScriptHelper final : public TBaseScriptHelper {
 public:
  TActiveScriptHelper(TScriptConfigParams params, Ref<IInterface> factory, platform::ScriptClass& engine_class);

  bool Prepare() override { return engine_->IsReady(); }
  // Interrupts the runs in progress.
  bool Finish() override { return engine_->Interrupt(); }

 private:
  ScriptValue DoRun(std::span<const ScriptValue> parameters) override;

  const Ref<IInterface> factory_;
  const std::unique_ptr<platform::ActiveScript> engine_;
};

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
