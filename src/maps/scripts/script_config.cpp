#include "maps/scripts/script_config.h"

#include "core/io/files.h"
#include "core/io/path.h"
#include "core/text/text_encoding.h"

namespace zav {
namespace {

std::string InFolder(const ScriptSource& source, const std::string& name) {
  return IncludeTrailingPathDelimiter(source.folder) + name;
}

std::string ReadScriptText(const ScriptSource& source, const std::string& name) {
  Ref<IBinaryData> data;
  if (source.files) {
    data = source.files->ReadBinary(name);
  } else if (FileExists(InFolder(source, name))) {
    data = TBinaryDataByMemStream::CreateFromFile(InFolder(source, name));
  }
  return data ? DecodeText(data->Text()) : std::string();
}

}  // namespace

std::optional<TScriptConfigParams> ReadScriptConfig(const ScriptSource& source) {
  const auto section = source.config->GetSubItem(source.section.empty() ? "ScriptControl" : source.section);
  if (!section || !section->ReadBool("Enabled", true)) return std::nullopt;

  TScriptConfigParams params;
  params.Interpreter = section->ReadString("Interpreter", "");
  params.FileName = section->ReadString("Filename", "");
  params.Language = section->ReadString("Language", "");
  params.Function = section->ReadString("Function", "");
  if (params.FileName.empty() || params.Language.empty()) return std::nullopt;
  if (params.Interpreter.empty()) {
    params.ScriptText = ReadScriptText(source, params.FileName);
    if (params.ScriptText.empty() || params.Function.empty()) return std::nullopt;
  } else {
    params.FileName = InFolder(source, params.FileName);
  }

  params.NeedSync = section->ReadBool("NeedSync", params.NeedSync);
  params.Timeout = section->ReadInteger("Timeout", params.Timeout);
  params.AllowUI = section->ReadBool("AllowUI", params.AllowUI);
  params.ExitStatement = section->ReadString("ExitStatement", "");
  params.ExitFunction = section->ReadString("ExitFunction", "");
  params.Id = section->ReadString("id", "");
  params.InputParamNames = section->ReadString("InputParamNames", "");
  const auto names = TStringListStatic::CreateByCommaText(params.InputParamNames);
  if (names->Count() > 0) params.ParamNames = names;
  return params;
}

}  // namespace zav
