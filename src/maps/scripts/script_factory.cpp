#include "maps/scripts/script_factory.h"

#include "maps/scripts/active_script_helper.h"
#include "maps/scripts/interpreter_helper.h"
#include "maps/scripts/script_control_helper.h"

namespace zav {
namespace {

constexpr char kScriptControlClass[] = "{0E59F1D5-1FBE-11D0-8FF2-00A0D10038BC}";

}  // namespace

Ref<IScriptControlHelper> IScriptControlFactory::CreateScriptHelper(const ScriptSource& source) {
  std::optional<TScriptConfigParams> params = ReadScriptConfig(source);
  if (!params) return nullptr;
  if (!params->Interpreter.empty()) return MakeRef<InterpreterHelper>(std::move(*params));
  return CreateEngineHelper(std::move(*params));
}

platform::ScriptClass& IScriptControlFactory::GetClass(const std::string& guid) {
  WriteLock lock(lock_);
  if (!classes_.contains(guid)) classes_.emplace(guid, apartment_->OpenClass(guid));
  return *classes_.at(guid);
}

bool IScriptControlFactory::HasClass(const std::string& guid) const {
  ReadLock lock(lock_);
  return classes_.contains(guid);
}

bool TScriptControlFactory::GetAvailable() const { return HasClass(kScriptControlClass); }

Ref<IScriptControlHelper> TScriptControlFactory::CreateEngineHelper(TScriptConfigParams params) {
  return MakeRef<TScriptControlHelper>(std::move(params), this, GetClass(kScriptControlClass).MakeControl());
}

Ref<IScriptControlHelper> TActiveScriptFactory::CreateEngineHelper(TScriptConfigParams params) {
  const std::optional<std::string> guid = apartment_->FindEngine(params.Language);
  if (!guid || !IgnoreErrors([&] { GetClass(*guid); })) return nullptr;
  return MakeRef<TActiveScriptHelper>(std::move(params), this, GetClass(*guid));
}

}  // namespace zav
