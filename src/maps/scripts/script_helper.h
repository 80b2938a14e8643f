// Runs the script of one map package. Safe from any thread: runs take turns when the package asks for that with
// "NeedSync", and may overlap otherwise.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/synchronizer.h"
#include "maps/scripts/script_config.h"
#include "platform/scripting.h"

namespace zav {

using platform::ScriptValue;

struct ScriptAnswer {
  int32_t code = 0;
  int32_t number = 0;
  std::array<std::string, 3> texts = {};
  std::string wide_text = {};  // The answer of a script that gave only a text.

  bool operator==(const ScriptAnswer&) const = default;
};

class TBaseScriptHelper : public virtual IInterface {
 public:
  // Whether the script can be run. Never raises.
  virtual bool Prepare() = 0;
  // Never raises; a failure gives false.
  virtual bool Finish() = 0;
  // False unless an outside program was started.
  virtual bool WaitForProgram() { return false; }

  bool GetIsExternal() const { return !params_.Interpreter.empty(); }
  // -1 for an unknown name.
  int GetParamIndex(std::string_view name) const;
  // An empty value for each parameter, to be filled with a number or a text.
  std::vector<ScriptValue> CreateParams() const;

  // Both prepare the script, and raise when it fails.
  ScriptValue Run(std::span<const ScriptValue> parameters);
  // A script that answers nothing is run a second time.
  ScriptAnswer RunAndDecode(std::span<const ScriptValue> parameters);

 protected:
  explicit TBaseScriptHelper(TScriptConfigParams params);

  // Called with the read side of `lock_`, and one value for each parameter name.
  virtual ScriptValue DoRun(std::span<const ScriptValue> parameters) = 0;

  const TScriptConfigParams params_;
  const Ref<IReadWriteSync> lock_;

 private:
  size_t ParamCount() const;
  ScriptValue RunUntilAnswered(std::span<const ScriptValue> parameters, int attempts);
};

using IScriptControlHelper = TBaseScriptHelper;

// A precondition of a parameter.
void RequireNumberOrText(const ScriptValue& parameter);
// A number or a text as an outside program gets it.
std::string ScriptValueToArgument(const ScriptValue& parameter);

}  // namespace zav
