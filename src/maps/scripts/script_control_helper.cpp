#include "maps/scripts/script_control_helper.h"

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

}  // namespace zav
