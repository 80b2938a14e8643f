// The compiler's run-time libraries are linked in, and assume that they live as long as the process. This gives back
// what they hold when the module is unloaded: two handles for the host's thread, and the reserve for exceptions.

#include <windows.h>

// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming): the libraries' own names.
extern "C" const PIMAGE_TLS_CALLBACK __xl_f;  // How winpthreads learns that a thread ends.
namespace __gnu_cxx {
void __freeres() noexcept;
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace {

// Not when the process ends: its other threads are gone then, and may have held the libraries' locks.
bool is_unloading = false;

struct RuntimeCleanup {
  ~RuntimeCleanup() {
    if (!is_unloading) return;
    __xl_f(nullptr, DLL_THREAD_DETACH, nullptr);
    __gnu_cxx::__freeres();
  }
};

// Made first, and so destroyed after every other static object.
[[gnu::init_priority(101)]] const RuntimeCleanup kCleanup;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* process_ends) {
  is_unloading = reason == DLL_PROCESS_DETACH && !process_ends;
  return TRUE;
}
