#include "maps/scripts/active_script_helper.h"

namespace zav {

TActiveScriptHelper::TActiveScriptHelper(TScriptConfigParams params, Ref<IInterface> factory,
                                         platform::ScriptClass& engine_class)
    : TBaseScriptHelper(std::move(params)),
      factory_(std::move(factory)),
      engine_(engine_class.MakeEngine(params_.ScriptText, params_.Function)) {}

ScriptValue TActiveScriptHelper::DoRun(std::span<const ScriptValue> parameters) {
  for (const ScriptValue& parameter : parameters) RequireNumberOrText(parameter);
  return engine_->Call(parameters);
}

}  // namespace zav
