// A package that holds only a script.
#pragma once

#include "config/providers/package_provider.h"
#include "maps/scripts/script_factory.h"
#include "support/temp_folder.h"

namespace zav::test {

class ScriptPackage {
 protected:
  // `lines` make up the section "ScriptControl", and `code` the file "script".
  Ref<IScriptControlHelper> MakeHelper(IScriptControlFactory& factory, const std::string& lines,
                                       const std::string& code = "") const {
    folder_.Write("my map\\params.txt", "[ScriptControl]\n" + lines);
    folder_.Write("my map\\script", code);
    const auto files = MakeRef<TConfigDataProviderByFolder>(folder_.Path("my map"));
    return factory.CreateScriptHelper({files->GetSubItem("params.txt"), files, folder_.Path("my map")});
  }

  TempFolder folder_;
};

}  // namespace zav::test
