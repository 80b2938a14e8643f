#include "plugin/state/shared_state.h"

#include <atomic>

#include "core/exception.h"
#include "platform/desktop.h"
#include "platform/library.h"
#include "plugin/state/global_state.h"

namespace zav {
namespace {

// Whoever sets `busy` has GlobalStateInstance to itself. It is no lock, as a message box brings its holder back here.
std::atomic_flag busy;
std::weak_ptr<TGlobalState> GlobalStateInstance;

std::shared_ptr<TGlobalState> CreateGlobalState() {
  try {
    auto state = std::make_shared<TGlobalState>(platform::ModuleFileName(), platform::HostFileName());
    state->LoadMaps();
    return state;
  } catch (const std::exception& error) {
    platform::CurrentDesktop().ShowMessage("ZAV_to_GME failed", ExceptionClassName(error) + ": " + error.what());
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<TGlobalState> AcquireGlobalState() {
  if (busy.test_and_set()) return nullptr;
  std::shared_ptr<TGlobalState> state = GlobalStateInstance.lock();
  if (!state) IgnoreErrors([&] { GlobalStateInstance = state = CreateGlobalState(); });
  busy.clear();
  return state;
}

}  // namespace zav
