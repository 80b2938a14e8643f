// Runs a script through the Script Control. The control comes from a factory, which is kept alive for as long as
// it is.
#pragma once

#include <atomic>
#include <memory>

#include "core/exception.h"
#include "maps/scripts/script_helper.h"

namespace zav {

// A failure of a script in the Script Control, with all that the control knows about it.
class EScriptControlError : public Exception {
 public:
  using Exception::Exception;
};

class TScriptControlHelper final : public TBaseScriptHelper {
 public:
  TScriptControlHelper(TScriptConfigParams params, Ref<IInterface> factory,
                       std::unique_ptr<platform::ScriptControl> control);

  bool Prepare() override;
  // Runs the exit function or statement. With neither, it lets go of the control for good.
  bool Finish() override;

 private:
  enum class State : uint8_t { kNotPrepared, kUnusable, kReady };

  ScriptValue DoRun(std::span<const ScriptValue> parameters) override;

  Ref<IInterface> factory_;
  std::unique_ptr<platform::ScriptControl> control_;
  std::atomic<State> state_{State::kNotPrepared};
};

}  // namespace zav
