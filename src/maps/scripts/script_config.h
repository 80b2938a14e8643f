// The script settings of a map package.
#pragma once

#include <optional>
#include <string>

#include "config/config_data_provider.h"

namespace zav {

struct TScriptConfigParams {
  int32_t Timeout = -2;  // Milliseconds; -1 is no limit, and less leaves the engine's own.
  std::string ScriptText;
  std::string Function;
  std::string ExitFunction;
  std::string ExitStatement;
  std::string Id;
  std::string Interpreter;  // An outside program that runs the script in place of an engine.
  bool AllowUI = false;
  bool NeedSync = true;
  std::string FileName;  // A full path for an interpreter.
  std::string Language;
  std::string InputParamNames;
  Ref<IStringListStatic> ParamNames;  // Nil when there are none.
};

// Where a package keeps its script.
struct ScriptSource {
  Ref<IConfigDataProvider> config;  // Its "params.txt".
  Ref<IConfigDataProvider> files;   // With nil, the script is read from `folder`.
  std::string folder;
  std::string section = {};  // Empty stands for "ScriptControl".
};

// Nothing when the section is missing, disabled or incomplete.
std::optional<TScriptConfigParams> ReadScriptConfig(const ScriptSource& source);

}  // namespace zav
