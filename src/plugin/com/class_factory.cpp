#include "plugin/com/class_factory.h"

#include "plugin/view_plugin.h"

namespace zav {

HRESULT Tkyr_zav_sat_factory::CreateInstance(IUnknown* outer, REFIID id, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return CatchAll(E_UNEXPECTED, [&] { return MakeComObject<Tkyr_zav_sat>()->QueryInterface(id, object); });
}

HRESULT Tkyr_zav_sat_factory::LockServer(BOOL lock) {
  ModuleLock::LockServer(lock != FALSE);
  return S_OK;
}

}  // namespace zav
