// The module's four entry points. Loading the module builds nothing: the first call that needs the state does.

#include "gps/devices/late_thread.h"
#include "plugin/com/class_factory.h"

namespace {

HRESULT UpdateRegistry(bool add) {
  return zav::CatchAll(E_FAIL, [&] {
    zav::Tkyr_zav_sat_factory::UpdateRegistry(add);
    return S_OK;
  });
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID id, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != zav::kPluginClass) return CLASS_E_CLASSNOTAVAILABLE;
  return zav::CatchAll(E_UNEXPECTED,
                       [&] { return zav::MakeComObject<zav::Tkyr_zav_sat_factory>()->QueryInterface(id, object); });
}

// Only plug-in objects hold the global state, so it is gone when they are. A device's worker that was given up still
// runs the module's code until it ends.
STDAPI DllCanUnloadNow() { return zav::ModuleLock::IsHeld() || zav::LateThread::Running() > 0 ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return UpdateRegistry(true); }

STDAPI DllUnregisterServer() { return UpdateRegistry(false); }
