// Runs a script through an Active Scripting engine. The engine comes from a factory, which is kept alive for as long
// as it is.
#pragma once

#include <memory>

#include "maps/scripts/script_helper.h"

namespace zav {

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

}  // namespace zav
