// The process's one global state. It lives for as long as a plug-in object uses it.
#pragma once

#include <memory>

namespace zav {

class TGlobalState;

// The state, which is built and given its maps when there is none. A failure of that is shown in a message box and
// gives null, as does a call made while such a box is open. Safe from any thread.
std::shared_ptr<TGlobalState> AcquireGlobalState();

}  // namespace zav
