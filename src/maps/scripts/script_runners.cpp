#include "maps/scripts/script_runners.h"

#include "core/text/format.h"

namespace zav {

TScriptControlHelper::TScriptControlHelper(TScriptConfigParams params, Ref<IInterface> factory,
                                           std::unique_ptr<platform::ScriptControl> control)
    : TBaseScriptHelper(std::move(params)), factory_(std::move(factory)), control_(std::move(control)) {}

bool TScriptControlHelper::Prepare() {
  if (state_ != State::kNotPrepared) return state_ == State::kReady;
  WriteLock lock(lock_);
  if (state_ == State::kNotPrepared) {
    const bool prepared = IgnoreErrors([this] {
      control_->Load(params_.Language, params_.ScriptText);
      control_->AllowUI(params_.AllowUI);
      if (params_.Timeout >= -1) control_->SetTimeout(params_.Timeout);
    });
    state_ = prepared ? State::kReady : State::kUnusable;
  }
  return state_ == State::kReady;
}

bool TScriptControlHelper::Finish() {
  Prepare();
  WriteLock lock(lock_);
  return state_ == State::kReady && IgnoreErrors([this] {
           if (!params_.ExitFunction.empty()) {
             control_->Run(params_.ExitFunction, ScriptValue::Array(1));
           } else if (!params_.ExitStatement.empty()) {
             control_->ExecuteStatement(params_.ExitStatement);
           } else {
             state_ = State::kUnusable;
             control_.reset();
             factory_ = nullptr;
           }
         });
}

ScriptValue TScriptControlHelper::DoRun(std::span<const ScriptValue> parameters) {
  if (state_ != State::kReady) throw EScriptControlError("The script could not be prepared, or has been finished");
  try {
    return control_->Run(params_.Function, parameters);
  } catch (const platform::EOleError& failure) {
    const std::optional<platform::ScriptError> error = control_->LastError();
    if (!error) throw;
    throw EScriptControlError(
        Format("Text=%s\r\nDescription=%s\r\nSource=%s\r\nNumber=%d\r\nLine=%d\r\nColumn=%d\r\n%s", error->text,
               error->description, error->source, error->number, error->line, error->column, failure.what()));
  }
}

TActiveScriptHelper::TActiveScriptHelper(TScriptConfigParams params, Ref<IInterface> factory,
                                         platform::ScriptClass& engine_class)
    : TBaseScriptHelper(std::move(params)),
      factory_(std::move(factory)),
      engine_(engine_class.MakeEngine(params_.ScriptText, params_.Function)) {}

ScriptValue TActiveScriptHelper::DoRun(std::span<const ScriptValue> parameters) {
  for (const ScriptValue& parameter : parameters) RequireNumberOrText(parameter);
  return engine_->Call(parameters);
}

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
