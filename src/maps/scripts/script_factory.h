// Makers of script helpers. A factory enters COM on the thread that makes it, and should be released there too.
// Otherwise safe from any thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "maps/scripts/script_helper.h"

namespace zav {

class IScriptControlFactory : public virtual IInterface {
 public:
  virtual bool GetAvailable() const = 0;
  // Nil when the package has no usable script. Raises platform::EOleError when an engine cannot be made.
  Ref<IScriptControlHelper> CreateScriptHelper(const ScriptSource& source);

 protected:
  // Obtained on first use and kept. Raises platform::EOleError.
  platform::ScriptClass& GetClass(const std::string& guid);
  bool HasClass(const std::string& guid) const;

  const std::unique_ptr<platform::ScriptApartment> apartment_ = platform::ScriptApartment::Enter();

 private:
  virtual Ref<IScriptControlHelper> CreateEngineHelper(TScriptConfigParams params) = 0;

  const Ref<IReadWriteSync> lock_ = MakeSyncSRWOrCS();
  std::map<std::string, std::unique_ptr<platform::ScriptClass>> classes_;
};

// Runs scripts in the Script Control.
class TScriptControlFactory final : public IScriptControlFactory {
 public:
  // False until the first helper has needed the control.
  bool GetAvailable() const override;

 private:
  Ref<IScriptControlHelper> CreateEngineHelper(TScriptConfigParams params) override;
};

// Runs scripts in the Active Scripting engine of their language. A language without an engine gives no helper.
class TActiveScriptFactory final : public IScriptControlFactory {
 public:
  bool GetAvailable() const override { return true; }

 private:
  Ref<IScriptControlHelper> CreateEngineHelper(TScriptConfigParams params) override;
};

}  // namespace zav
